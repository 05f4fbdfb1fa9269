#pragma once
// The eyelid picture that closes and opens the view.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/ui/picture.h"

namespace gloam {

class Eyes : public Behaviour {
 public:
  Ref<Picture> myImage;
  float time = 1;

  void CloseEyes();
  void OpenEyes();
  // Ends just short of the target; CloseEyes and OpenEyes add the exact value after `time`.
  void FadeAlpha(float aValue, float nextTime);
  void SetAlpha(float aValue);

 protected:
  void onCreate() override;

 private:
  Sequence Fade(float target, float duration);
  Sequence SetAlphaAfter(float aValue, float delay);
};

}  // namespace gloam
