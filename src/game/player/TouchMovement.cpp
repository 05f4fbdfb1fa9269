/*
 * Passes the joystick's value to the movement controller once a frame: GrabSpeed stores it, and
 * onFrame forwards and then clears it. Running changes only the controller's speed limit, not the
 * input.
 */
#include "game/player/TouchMovement.h"

#include "game/player/RBCharacterController.h"
#include "runtime/content/registry.h"

namespace gloam {

void TouchMovement::GrabSpeed(Vector2 newAxis) { axis = newAxis; }

void TouchMovement::StartRun() {
  if (RBCharacterController* controller = controller_.get()) controller->RunSpeed();
}

void TouchMovement::StopRun() {
  if (RBCharacterController* controller = controller_.get()) controller->WalkSpeed();
}

void TouchMovement::onStart() { controller_ = object()->getComponent<RBCharacterController>(); }

void TouchMovement::onFrame() {
  if (RBCharacterController* controller = controller_.get()) {
    // When airborne or inactive, a zero is still sent, because the controller keeps its last input
    // until the next Move.
    const bool moving = controller->_isGrounded && active;
    // The controller reads y as forward, so the stick's axes go across unchanged.
    controller->Move(moving ? Vector3{axis.x, axis.y, 0} : Vector3{});
  }
  // The joystick reports only while held, so a stale value must not outlive its frame.
  axis = {};
}

GLOAM_REGISTER(TouchMovement) {
  type.base<Behaviour>()
      .field("active", &TouchMovement::active)
      .field("axis", &TouchMovement::axis)
      .field("myJoystick", &TouchMovement::myJoystick)
      .method("StartRun", &TouchMovement::StartRun)
      .method("StopRun", &TouchMovement::StopRun);
}

}  // namespace gloam
