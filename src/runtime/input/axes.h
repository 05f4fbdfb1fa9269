#pragma once
// The named input axes. "Horizontal" and "Vertical" combine the arrow keys, WASD and the first
// gamepad's left stick; "Mouse X" and "Mouse Y" are the mouse movement of the frame; the rest
// read the first gamepad alone.
//
//   name                      source                                         range
//   "Horizontal"              Left/Right arrows, A/D, left stick x           -1..1 (right +)
//   "Vertical"                Down/Up arrows, S/W, left stick y              -1..1 (up +)
//   "Mouse X", "Mouse Y"      mouse movement, 0.1 a pixel                    unbounded (right +, up +)
//   "Joystick X", "Joystick Y"           left stick                          -1..1 (right +, up +)
//   "Joystick Right X", "Joystick Right Y" right stick                       -1..1 (right +, up +)
//   "Joystick Left Trigger", "Joystick Right Trigger"  triggers              0..1
//
// Stick values below the dead zone (0.19) read 0.
#include <optional>
#include <string_view>

namespace gloam {

enum class Axis {
  Horizontal,
  Vertical,
  MouseX,
  MouseY,
  JoystickX,
  JoystickY,
  JoystickRightX,
  JoystickRightY,
  JoystickLeftTrigger,
  JoystickRightTrigger,
  Count
};
inline constexpr int kAxisCount = static_cast<int>(Axis::Count);

std::string_view axisName(Axis axis);
std::optional<Axis> axisFromName(std::string_view name);

// The smoothing of key-driven axes: moves toward the keys' target at `sensitivity` units a
// second, falls back to 0 at `gravity` units a second when no key is held, and jumps to 0 first
// when the target reverses, so turning round never drifts through the old direction.
struct AxisSmoothing {
  float sensitivity = 3;
  float gravity = 3;
  float step(float current, float target, float delta) const;
};

}  // namespace gloam
