/*
 * Moves the player's capsule once per frame from stored state: the last input given to Move, the
 * current speed limit and the constant pull. The input is limited and damped first, then turned to
 * the camera's heading, then given its vertical part and scaled by the frame time. The speed
 * setters and the timed fade write the same limit, so each stops a running fade first. Trigger
 * callbacks separately attach the object to a tagged platform and detach it.
 */
#include "game/player/RBCharacterController.h"

#include "game/player/FadeProgress.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/camera.h"

namespace gloam {

namespace {
constexpr const char* kPlatformTag = "PlayerPlatform";

Vector3 flattened(Vector3 direction) {
  direction.y = 0;
  return direction.normalized();
}
}  // namespace

void RBCharacterController::onCreate() {
  _CC = getComponent<CharacterController>();
  // Just above the bottom of the capsule where the player stands now; it stays there.
  const float lowering = _CC ? _CC->height / 2 - 0.1f : 0.0f;
  // A capsule 2 units high puts the point 0.9 below the object's position.
  _GroundCheckPosition = object()->position() + Vector3::down() * lowering;
  // The walking and running limits are derived here, 2.9 and 2.9 + 0.7 = 3.6 by default, replacing
  // whatever the two fields held.
  _walkSpeed = _maxSpeed;
  _runSpeed = _maxSpeed + _addMaxSpeedRun;
  stopSpeedFade();
  _actMaxSpeed = _maxSpeed;
}

void RBCharacterController::onFrame() {
  if (!_CC) return;
  if (!active) {
    // Frozen: no input and no pull, so the player neither walks nor falls.
    _CC->move(Vector3::zero());
    return;
  }
  _isGrounded = groundBelow();
  Vector3 motion = alongCameraHeading(limitedVelocity());
  // Added after the limit, which would otherwise cut the pull down along with the walking speed.
  // At -200, a 0.02 s frame asks for 4 units downwards.
  motion.y += _Gravity;
  _CC->move(motion * Time::deltaTime());
}

bool RBCharacterController::groundBelow() {
  PhysicsWorld* physics = object()->world() ? object()->world()->system<PhysicsWorld>() : nullptr;
  if (!physics) return false;
  physics->overlapSphere(_GroundCheckPosition, GroundDistance, Ground, QueryTriggers::Ignore, groundHits_);
  return !groundHits_.empty();
}

Vector3 RBCharacterController::limitedVelocity() const {
  // With the defaults, input 0.5 gives 2.5 and passes; input 1 gives 5 and is cut to 2.9. A full
  // diagonal is cut to the same length, so it is no faster than straight ahead.
  Vector3 v = Vector3::clampMagnitude(Vector3{_MoveInput.x, 0, _MoveInput.y} * _acceleration, _actMaxSpeed);
  // Damping follows the limit, so it slows full input too: 2.9 backwards becomes about 0.97.
  if (_dampXMovement) {
    v.x *= 0.5f;
    if (v.z < 0) v.z /= 3;
  }
  return v;
}

// Flattening before normalising keeps the speed the same whether the camera looks level, up or down.
Vector3 RBCharacterController::alongCameraHeading(Vector3 v) {
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  // Without a main camera the player's own axes give the heading.
  const SceneObject& view = camera_ ? *camera_->object() : *object();
  return flattened(view.forward()) * v.z + flattened(view.right()) * v.x;
}

// The input stays in force until replaced, so a caller must pass zero to stop the player.
void RBCharacterController::Move(Vector3 _NewInput) { _MoveInput = _NewInput; }

void RBCharacterController::SetSpeed(float NewSpeed) {
  stopSpeedFade();
  _actMaxSpeed = NewSpeed;
}

void RBCharacterController::RunSpeed() { SetSpeed(_runSpeed); }

void RBCharacterController::WalkSpeed() { SetSpeed(_walkSpeed); }

void RBCharacterController::FadeToSpeed(bool walkSpeed, float aTime) {
  stopSpeedFade();
  FadeSpeedRoutine = startSequence(FadeSpeed(walkSpeed ? _walkSpeed : _runSpeed, aTime));
}

void RBCharacterController::Enable() { active = true; }

// Leaves the stored input and speed limit alone, so Enable resumes with whatever they hold by
// then.
void RBCharacterController::Disable() { active = false; }

// The limit keeps the value of the last t below 1: the target itself is never assigned.
Sequence RBCharacterController::FadeSpeed(float aValue, float aTime) {
  // Taken once, because the loop overwrites the limit it starts from; halfway from 2.9 to 3.6
  // gives 3.25.
  const float start = _actMaxSpeed;
  for (FadeProgress fade(aTime); fade.running(); fade.advance()) {
    _actMaxSpeed = mathf::lerp(start, aValue, fade.t());
    co_await nextFrame();
  }
}

void RBCharacterController::stopSpeedFade() {
  stopSequence(FadeSpeedRoutine);
  FadeSpeedRoutine = {};
}

void RBCharacterController::onTriggerStay(Collider& other) {
  // Once attached, later calls return here, so a second platform is ignored until the player
  // leaves one.
  if (_onPlatform || other.object()->tag() != kPlatformTag) return;
  _onPlatform = true;
  object()->setParent(other.object(), true);
  Log::write("OnPlatform");
}

void RBCharacterController::onTriggerExit(Collider& other) {
  if (!_onPlatform || other.object()->tag() != kPlatformTag) return;
  _onPlatform = false;
  object()->setParent(nullptr, true);
  Log::write("LeavePlatform");
}

GLOAM_REGISTER(RBCharacterController) {
  type.base<Behaviour>()
      .field("active", &RBCharacterController::active)
      .field("_acceleration", &RBCharacterController::_acceleration)
      .field("_maxSpeed", &RBCharacterController::_maxSpeed)
      .field("_addMaxSpeedRun", &RBCharacterController::_addMaxSpeedRun)
      .field("_walkSpeed", &RBCharacterController::_walkSpeed)
      .field("_runSpeed", &RBCharacterController::_runSpeed)
      .field("_actMaxSpeed", &RBCharacterController::_actMaxSpeed)
      .field("GroundDistance", &RBCharacterController::GroundDistance)
      .field("Ground", &RBCharacterController::Ground)
      .field("_CC", &RBCharacterController::_CC)
      .field("_MoveInput", &RBCharacterController::_MoveInput)
      .field("_isGrounded", &RBCharacterController::_isGrounded)
      .field("_GroundCheckPosition", &RBCharacterController::_GroundCheckPosition)
      .field("_Gravity", &RBCharacterController::_Gravity)
      .field("_onPlatform", &RBCharacterController::_onPlatform)
      .field("_dampXMovement", &RBCharacterController::_dampXMovement)
      .method("SetSpeed", &RBCharacterController::SetSpeed)
      .method("RunSpeed", &RBCharacterController::RunSpeed)
      .method("WalkSpeed", &RBCharacterController::WalkSpeed)
      .method("Enable", &RBCharacterController::Enable)
      .method("Disable", &RBCharacterController::Disable);
}

}  // namespace gloam
