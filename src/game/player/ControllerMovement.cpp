/*
 * Turns axes or buttons into a movement vector each frame and hands it to the
 * RBCharacterController on the same object. Input is read only while that controller is grounded
 * and `active` is set; otherwise Move gets an empty vector. Without such a controller nothing
 * happens.
 */
#include "game/player/ControllerMovement.h"

#include "game/player/RBCharacterController.h"
#include "runtime/content/registry.h"
#include "runtime/input/input.h"

namespace gloam {

void ControllerMovement::onStart() { controller_ = object()->getComponent<RBCharacterController>(); }

void ControllerMovement::onFrame() {
  RBCharacterController* controller = controller_.get();
  if (!controller) return;
  Vector3 movement;
  if (controller->_isGrounded && active) {
    const Vector2 input = readInput();
    // Every frame, so the run button also ends a speed fade started by someone else.
    if (Input::key(btnFire2))
      controller->RunSpeed();
    else
      controller->WalkSpeed();
    movement = {input.x, input.y, 0};
  }
  // Only the move depends on the controller being enabled; the walk or run speed above is set
  // either way.
  if (controller->enabled()) controller->Move(movement);
}

Vector2 ControllerMovement::readInput() const {
  if (useAxis) {
    const float sideways = Input::axisRaw(xAxis);
    const float forward = Input::axisRaw(yAxis);
    // Inverting flips the sign, so a raw forward value of -1 becomes 1.
    return {xAxisInv ? -sideways : sideways, yAxisInv ? -forward : forward};
  }
  Vector2 input;
  // The later test wins: up and down together give y = -1, left and right together give x = 1. Up
  // with right gives (1, 1), which is not shortened to length 1 here.
  if (Input::key(btnUp)) input.y = 1;
  if (Input::key(btnDown)) input.y = -1;
  if (Input::key(btnLeft)) input.x = -1;
  if (Input::key(btnRight)) input.x = 1;
  return input;
}

GLOAM_REGISTER(ControllerMovement) {
  type.base<Behaviour>()
      .field("useAxis", &ControllerMovement::useAxis)
      .field("xAxis", &ControllerMovement::xAxis)
      .field("xAxisInv", &ControllerMovement::xAxisInv)
      .field("yAxis", &ControllerMovement::yAxis)
      .field("yAxisInv", &ControllerMovement::yAxisInv)
      .field("btnUp", &ControllerMovement::btnUp)
      .field("btnDown", &ControllerMovement::btnDown)
      .field("btnLeft", &ControllerMovement::btnLeft)
      .field("btnRight", &ControllerMovement::btnRight)
      .field("btnFire1", &ControllerMovement::btnFire1)
      .field("btnFire2", &ControllerMovement::btnFire2)
      .field("active", &ControllerMovement::active);
}

}  // namespace gloam
