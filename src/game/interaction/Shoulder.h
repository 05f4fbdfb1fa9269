#pragma once
// The arm's pivot: follows the camera's yaw with damping and, while locked, keeps the last pitch
// seen near level, so the held item does not swing down when the player looks at the floor.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Shoulder : public Behaviour {
 public:
  float speed = 0.9f;
  float origspeed = 0;
  float lockspeed = 0;
  float lerpTime = 1;
  float currentLerpTime = 0;
  bool locked = true;
  float _LockedEulX = 0;
  Ref<SceneObject> _Camera;

  void LockArm() { locked = true; }
  void UnlockArm() { locked = false; }

 protected:
  void onStart() override;
  void onFrame() override;
  void onAfterFrame() override;
};

}  // namespace gloam
