/*
 * Ties axes to their names through one table and steps key-driven values toward a target, keeping
 * no state: the caller holds the current value and passes it back in.
 */
#include "runtime/input/axes.h"

#include <array>
#include <cmath>

namespace gloam {

namespace {
// Entries follow the order of Axis, because both lookups treat the index as the enum value.
constexpr std::array<std::string_view, kAxisCount> kAxisNames = {"Horizontal",
                                                             "Vertical",
                                                             "Mouse X",
                                                             "Mouse Y",
                                                             "Joystick X",
                                                             "Joystick Y",
                                                             "Joystick Right X",
                                                             "Joystick Right Y",
                                                             "Joystick Left Trigger",
                                                             "Joystick Right Trigger"};

float moveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target when it is within reach prevents overshooting and swinging
  // around it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

std::string_view axisName(Axis axis) { return kAxisNames[static_cast<int>(axis)]; }

std::optional<Axis> axisFromName(std::string_view name) {
  for (int i = 0; i < kAxisCount; ++i)
    if (kAxisNames[i] == name) return static_cast<Axis>(i);
  return std::nullopt;
}

float AxisSmoothing::step(float current, float target, float delta) const {
  if (target == 0) return moveTowards(current, 0, gravity * delta);
  // With current 0.5, target -1, sensitivity 3 and delta 0.1, the result is -0.3 instead of 0.2.
  if (current * target < 0) current = 0;
  return moveTowards(current, target, sensitivity * delta);
}

}  // namespace gloam
