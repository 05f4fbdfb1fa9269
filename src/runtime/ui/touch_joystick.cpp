/*
 * Turns a pointer held on the widget into a two-axis value of length 1 at most. Down and move only
 * store the value; report() sends it out, from pointerHeld() during the hold and once more, as
 * zero, from pointerUp().
 */
#include "runtime/ui/touch_joystick.h"

#include "runtime/ui/live_events.h"

namespace gloam {

void TouchJoystick::pointerDown(Vector2 p) {
  held_ = true;
  pointerMove(p);
}

void TouchJoystick::pointerMove(Vector2 p) {
  UiRect r = rect();
  Vector2 centre(r.min.x + r.size.x * 0.5f, r.min.y + r.size.y * 0.5f);
  // The floor keeps a zero-width widget from dividing by zero. With a radius of 50, a point 30
  // right and 40 up of the centre gives (0.6, 0.8).
  Vector2 offset = (p - centre) / std::max(usedRadius(), 1e-4f);
  value_ = offset.sqrMagnitude() > 1 ? offset.normalized() : offset;
}

void TouchJoystick::pointerUp(Vector2, bool) {
  // onDisable() comes through here too; without this check an idle joystick would report a zero.
  if (!held_) return;
  held_ = false;
  value_ = {};
  report();
}

void TouchJoystick::onDisable() { pointerUp({}, false); }

void TouchJoystick::report() {
  for (const auto& listener : listeners_) listener(value_);
  invokeWithValue(onMoveX, value_.x);
  invokeWithValue(onMoveY, value_.y);
}

void TouchJoystick::addQuads(std::vector<UiQuad>& out) const {
  UiRect r = rect();
  addRectQuad(out, r, color, background.get());
  Vector2 knob(r.size.x * handleSize, r.size.y * handleSize);
  Vector2 centre(r.min.x + r.size.x * 0.5f + value_.x * usedRadius(), r.min.y + r.size.y * 0.5f + value_.y * usedRadius());
  addRectQuad(out, {{centre.x - knob.x * 0.5f, centre.y - knob.y * 0.5f}, knob}, color, handle.get());
}

}  // namespace gloam
