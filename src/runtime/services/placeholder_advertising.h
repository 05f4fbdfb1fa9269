#pragma once
// The advertising service of builds without an outside one: an interstitial is a local
// full-screen panel (content on the settings object), closed by its button or after a while.
// Nothing goes over the network and the time scale is left as it is. After the first
// `freeInterstitials`, at most one shows in `minimumInterval` seconds of real time.
#include "runtime/core/object.h"
#include "runtime/services/advertising.h"

namespace gloam {

class SceneObject;

class PlaceholderAdvertising : public AdvertisingService {
 public:
  Ref<SceneObject> panel;
  int freeInterstitials = 2;
  float minimumInterval = 180;
  // Real seconds after which a shown panel closes by itself (VR players have no pointer).
  float showSeconds = 5;

  void showInterstitial() override;
  void Close();
  int shown() const { return shown_; }
  bool showing() const;

 private:
  Sequence CloseLater();

  int shown_ = 0;
  double lastShown_ = 0;
  SequenceHandle closing_;
};

}  // namespace gloam
