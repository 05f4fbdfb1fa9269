#pragma once
// The text line under the reticle naming the object in focus.
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace gloam {

class Underline : public Behaviour {
 public:
  Ref<Text> tex;

  void UpdateText(std::string newtext);
  void ShowText();
  void HideText();

 protected:
  void onCreate() override;
};

}  // namespace gloam
