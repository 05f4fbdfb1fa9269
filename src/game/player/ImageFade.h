#pragma once
// Fades a full-screen picture (the player's damage overlays) between two alphas.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/ui/picture.h"

namespace gloam {

class ImageFade : public Behaviour {
 public:
  Ref<Picture> myImage;
  float maxAlpha = 1;
  float minAlpha = 0;
  float time = 1;
  bool fadeInOnStart = false;
  bool fadeOutOnStart = false;
  SequenceHandle _FadeRoutine;

  void FadeIn();
  void FadeOut();
  // Keeps the picture's colour; a running fade goes on from its own remembered colour.
  void SetAlpha(float aValue);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void startFade(float target);
  Sequence FadeAlpha(float target);
};

}  // namespace gloam
