/*
 * Turns the pitch of the main camera into forward movement through the character controller. Each
 * frame followGaze decides whether to move, unless UseTouchButton leaves that to SetMove and
 * Action; switchSpeed then fades between walking and running speed, and the controller gets one
 * Move call. That call is made with a zero input when standing or when movement is not allowed, so
 * the controller never keeps an old input.
 */
#include "game/player/VRMovement.h"

#include "game/player/RBCharacterController.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

namespace {
bool within(float p, float low, float high) { return low <= p && p <= high; }
}  // namespace

void VRMovement::SetMove(bool newState) {
  moveForward = newState;
  // Stopping also sets the speed to 0; starting leaves the speed as it is, because speed is raised
  // by the fades in switchSpeed.
  if (!newState)
    if (RBCharacterController* controller = controller_.get()) controller->SetSpeed(0);
}

void VRMovement::AllowMovement(bool status) { allowMovement = status; }

void VRMovement::Action() {
  if (moveForward)
    SetMove(false);
  else
    moveForward = true;
}

void VRMovement::onStart() {
  controller_ = object()->getComponent<RBCharacterController>();
  camera_ = World::current().findWithTag("MainCamera");
  // Walking needs a speed fade first: the limit stays 0 until the gaze has gone past a threshold.
  if (RBCharacterController* controller = controller_.get()) controller->SetSpeed(0);
  _Walkmode = true;
}

void VRMovement::onFrame() {
  RBCharacterController* controller = controller_.get();
  if (!controller) return;
  SceneObject* cam = camera_.get();
  // Without permission or a camera the gaze is not read at all, so moveForward and _Walkmode keep
  // their values until movement is allowed again.
  if (!allowMovement || !cam) {
    controller->Move({});
    return;
  }
  const float pitch = cam->eulerAngles().x;
  if (!UseTouchButton) followGaze(pitch);
  switchSpeed(pitch);
  if (moveForward) {
    // The forward input is the sine of the downward pitch; z is not read by the controller.
    const Vector3 f = cam->forward();
    controller->Move({0, -f.y, f.z});
  } else {
    controller->Move({});
  }
}

// Walks between 15 and 70 degrees, both ends excluded for staying in motion. Angles here run
// 0..360, so looking up by 10 degrees reads as 350 and stops through the upper limit.
void VRMovement::followGaze(float pitch) {
  if (!moveForward && within(pitch, MaxWalkAngle, MinRunAngle))
    moveForward = true;
  else if (moveForward && (pitch <= MaxWalkAngle || pitch >= MinRunAngle))
    SetMove(false);
}

void VRMovement::switchSpeed(float pitch) {
  RBCharacterController& controller = *controller_.get();
  // A fade starts only when the mode changes, not on each frame in the range: going from 20 to 40
  // degrees fades to running once, and coming back to 30 fades to walking once.
  if (_Walkmode && within(pitch, MinWalkAngle, MinRunAngle)) {
    _Walkmode = false;
    controller.FadeToSpeed(false, 0.8f);
    Log::write("RunMode");
  } else if (!_Walkmode && within(pitch, MaxWalkAngle, MinWalkAngle)) {
    _Walkmode = true;
    controller.FadeToSpeed(true, 0.8f);
    Log::write("WalkMode");
  }
}

GLOAM_REGISTER(VRMovement) {
  type.base<Behaviour>()
      .field("allowMovement", &VRMovement::allowMovement)
      .field("moveForward", &VRMovement::moveForward)
      .field("UseTouchButton", &VRMovement::UseTouchButton)
      .field("_Walkmode", &VRMovement::_Walkmode)
      .method("SetMove", &VRMovement::SetMove)
      .method("AllowMovement", &VRMovement::AllowMovement)
      .method("Action", &VRMovement::Action);
}

}  // namespace gloam
