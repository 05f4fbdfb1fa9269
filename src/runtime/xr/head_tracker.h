#pragma once
// The head's orientation for the simulated and phone devices: the scripted pose when one is
// given, else the gyroscope (where the device may use it and one reports), else the mouse.
#include "runtime/core/math.h"

namespace gloam {

class InputSystem;

struct HeadPose {
  Quaternion rotation;
  Vector3 position;
};

class HeadTracker {
 public:
  explicit HeadTracker(bool useGyroscope) : useGyroscope_(useGyroscope) {}
  void track(const InputSystem& input, float realDelta);
  HeadPose pose() const { return {rotation_, Vector3()}; }

  // Degrees of turn for one unit of "Mouse X" / "Mouse Y" (0.1 a pixel).
  float mouseDegreesPerUnit = 2;

 private:
  bool useGyroscope_;
  Quaternion rotation_;
  float yaw_ = 0, pitch_ = 0;
};

}  // namespace gloam
