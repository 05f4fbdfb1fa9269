#pragma once
// Fades a text together with its background panel; the panel always takes the text's colour.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/text.h"

namespace gloam {

class FadeTextAndPanel : public Behaviour {
 public:
  Ref<Text> myTxt;
  Ref<Picture> myImg;

  void ShowtTxt(float time);
  void HideTxt(float time);
  void SetAlpha(float aValue);

 protected:
  void onCreate() override;

 private:
  void showColor(Color c);
  void fadeTo(float target, float time);
  Sequence Fade(float target, float time);
  Sequence SetAlphaAfter(float aValue, float delay);
};

}  // namespace gloam
