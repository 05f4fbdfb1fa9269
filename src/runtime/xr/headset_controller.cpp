/*
 * Forms the controller's state for one frame from keys, mouse and gamepad. Each button's down and
 * up come from comparing with the previous call, so a second update in one frame would lose them.
 */
#include "runtime/xr/headset_controller.h"

#include "runtime/input/input_system.h"

namespace gloam {

void HeadsetController::update(const InputSystem& in) {
  connected_ = in.scriptedControllerConnected().value_or(true);
  if (!connected_) {
    // An absent controller holds nothing; releases still show for one frame.
    touchpad_ = Vector2();
    click_.set(false);
    trigger_.set(false);
    back_.set(false);
    return;
  }
  float x = 0, y = 0;
  // Opposite keys cancel: left and right together leave x at 0.
  if (in.key(Key::RightArrow) || in.key(Key::D)) x += 1;
  if (in.key(Key::LeftArrow) || in.key(Key::A)) x -= 1;
  if (in.key(Key::UpArrow) || in.key(Key::W)) y += 1;
  if (in.key(Key::DownArrow) || in.key(Key::S)) y -= 1;
  bool keyboardPad = x != 0 || y != 0;
  // The keyboard overrides the stick. Space alone gives (0, 0), a click at the centre even while
  // the stick is pushed.
  touchpad_ = keyboardPad || in.key(Key::Space) ? Vector2(x, y)
                                                : Vector2(in.axisRaw(Axis::JoystickX), in.axisRaw(Axis::JoystickY));
  click_.set(keyboardPad || in.key(Key::Space) || in.key(Key::JoystickButton0) || in.key(Key::JoystickButton7));
  trigger_.set(in.key(Key::Mouse0) || in.key(Key::Return) || in.key(Key::JoystickButton10) ||
               in.axisRaw(Axis::JoystickRightTrigger) > 0.5f);
  back_.set(in.key(Key::Escape) || in.key(Key::Backspace) || in.key(Key::JoystickButton1) ||
            in.key(Key::JoystickButton4));
}

}  // namespace gloam
