#include "runtime/xr/head_tracker.h"

#include "runtime/input/input_system.h"

namespace gloam {

namespace {
float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

void HeadTracker::track(const InputSystem& input, float realDelta) {
  if (const auto& scripted = input.scriptedHead()) {
    rotation_ = *scripted;
    Vector3 e = scripted->eulerAngles();
    // The mouse carries on from the scripted pose once the script lets go.
    pitch_ = signedAngle(e.x);
    yaw_ = e.y;
    return;
  }
  if (useGyroscope_ && input.gyroRate()) {
    rotation_ = (rotation_ * Quaternion::euler(*input.gyroRate() * realDelta)).normalized();
    return;
  }
  yaw_ += input.axisRaw(Axis::MouseX) * mouseDegreesPerUnit;
  // Looking down is a positive pitch; the mouse moving up looks up.
  pitch_ = mathf::clamp(pitch_ - input.axisRaw(Axis::MouseY) * mouseDegreesPerUnit, -89.0f, 89.0f);
  rotation_ = Quaternion::euler(pitch_, yaw_, 0);
}

}  // namespace gloam
