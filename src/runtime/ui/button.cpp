/*
 * Turns a press released over the button into a counted click.
 */
#include "runtime/ui/button.h"

#include "runtime/content/registry.h"

namespace gloam {

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  ++clicks_;
  invoke(onClick);
}

void Button::pointerUp(Vector2, bool over) {
  bool wasPressed = pressed_;
  // Cleared before click, so handlers see the button released.
  pressed_ = false;
  if (wasPressed && over) click();
}

}  // namespace gloam
