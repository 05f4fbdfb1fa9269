/*
 * Fires onPress and onRelease in pairs: pressed_ ignores repeats and selects the drawn tint.
 */
#include "runtime/ui/touch_button.h"

#include "runtime/content/registry.h"

namespace gloam {

void TouchButton::pointerDown(Vector2) {
  if (pressed_) return;
  pressed_ = true;
  invoke(onPress);
}

void TouchButton::pointerUp(Vector2, bool) {
  if (!pressed_) return;
  pressed_ = false;
  invoke(onRelease);
}

// Disabling a held button still fires onRelease, so no press stays open.
void TouchButton::onDisable() { pointerUp({}, false); }

void TouchButton::addQuads(std::vector<UiQuad>& out) const {
  addRectQuad(out, rect(), pressed_ ? color * pressedColor : color, texture.get());
}

}  // namespace gloam
