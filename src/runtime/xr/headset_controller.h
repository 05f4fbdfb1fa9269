#pragma once
// The hand-held controller of the simulated standalone headset: a touchpad (position and click),
// the index trigger and the Back button, played from the keyboard and mouse or the first gamepad.
//
//   controller         keyboard / mouse                  first gamepad
//   touchpad position  arrows or WASD: the pad's edge    left stick
//                      (x, y each -1, 0 or 1)
//   touchpad click     arrows/WASD press the pad where   A (JoystickButton0) or pressing the
//                      they point; Space at its centre   left stick (JoystickButton7)
//   index trigger      left mouse button or Return       right shoulder (JoystickButton10) or
//                                                        right trigger past half way
//   Back               Escape or Backspace               B (JoystickButton1) or Back (JoystickButton4)
//
// The keyboard always stands in, so the controller reads connected unless scripted input says
// otherwise ({"controller": {"connected": false}}).
#include "runtime/core/math.h"

namespace gloam {

class InputSystem;

class HeadsetController {
 public:
  struct Button {
    bool held = false, down = false, up = false;
    void set(bool nowHeld) {
      down = nowHeld && !held;
      up = !nowHeld && held;
      held = nowHeld;
    }
  };

  // Once a frame, after the input state is formed.
  void update(const InputSystem& input);

  bool connected() const { return connected_; }
  // -1..1 each, right and up positive.
  Vector2 touchpad() const { return touchpad_; }
  const Button& touchpadClick() const { return click_; }
  const Button& trigger() const { return trigger_; }
  const Button& back() const { return back_; }

 private:
  bool connected_ = true;
  Vector2 touchpad_;
  Button click_, trigger_, back_;
};

}  // namespace gloam
