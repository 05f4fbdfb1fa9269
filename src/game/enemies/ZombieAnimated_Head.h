#pragma once
// Turns a figure's head towards the player while asked to, and back down to a lowered resting pose
// otherwise, a fixed angle each frame.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class ZombieAnimated_Head : public Behaviour {
 public:
  Ref<SceneObject> _PlayerTransform;
  bool LookAtPlayer = false;
  float _Speed = 36;
  Quaternion _LookIdleRotation;

  void FollowPlayer() { LookAtPlayer = true; }
  void StopFollow() { LookAtPlayer = false; }

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace gloam
