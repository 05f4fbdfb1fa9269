#pragma once
// Head-gaze walking for the VR modes: looking down past a first pitch walks, looking further down
// fades to running speed, looking up again fades back and finally stops.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class RBCharacterController;

class VRMovement : public Behaviour {
 public:
  bool allowMovement = true;
  bool moveForward = false;
  bool UseTouchButton = false;
  bool _Walkmode = true;
  static constexpr float MaxWalkAngle = 15;
  static constexpr float MinWalkAngle = 35;
  static constexpr float MinRunAngle = 70;

  void SetMove(bool newState);
  void AllowMovement(bool status);
  void Action();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void followGaze(float pitch);
  void switchSpeed(float pitch);

  Ref<RBCharacterController> controller_;
  Ref<SceneObject> camera_;
};

}  // namespace gloam
