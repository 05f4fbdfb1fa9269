#pragma once
// One line of subtitle text, shown for a fixed time between two fades; a new line replaces the old.
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace gloam {

class Subtitle : public Behaviour {
 public:
  Ref<Text> tex;

  void NewSubtitle(std::string newtext);
  void UpdateText(std::string newtext);
  void ShowText();
  void HideText();
  // White with alpha newA.
  void SetAlpha(float newA);

 protected:
  void onCreate() override;

 private:
  Sequence Show(std::string newtext);
  Sequence TextFade(float target, float duration);
};

}  // namespace gloam
