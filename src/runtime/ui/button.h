#pragma once
// A button: clicked when a pointer goes down and comes up over the widget on the same object.
#include "runtime/content/field_types.h"
#include "runtime/core/component.h"
#include "runtime/ui/pointer_target.h"

namespace gloam {

class Button : public Component, public PointerTarget {
 public:
  bool interactable = true;
  EventList onClick;

  // Runs the click as a pointer would (menus driven by keys or gaze call it).
  void click();
  int clicks() const { return clicks_; }
  bool pressed() const { return pressed_; }

  void pointerDown(Vector2) override { pressed_ = interactable; }
  void pointerUp(Vector2, bool over) override;

 private:
  bool pressed_ = false;
  int clicks_ = 0;
};

}  // namespace gloam
