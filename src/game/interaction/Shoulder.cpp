/*
 * Turns the arm toward the camera's view in onFrame and copies the camera's position, undamped, in
 * onAfterFrame. The lock flag selects both the pitch to follow and the turning rate, and roll is
 * held at 0.
 */
#include "game/interaction/Shoulder.h"

#include <cmath>

#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/render/camera.h"

namespace gloam {

namespace {
constexpr float kLockedSpeedDivisor = 6;
// Pitches that are remembered while locked (with angles in 0..360 only the upper bound bites).
constexpr float kRememberAbove = -35;
constexpr float kRememberBelow = 15;
}  // namespace

void Shoulder::onStart() {
  // Both rates are fixed here, 0.9 giving a locked rate of 0.15; onFrame overwrites speed from
  // them, so later changes to speed do not last.
  origspeed = speed;
  lockspeed = speed / kLockedSpeedDivisor;
  if (Camera* main = Camera::main()) _Camera = main->object();
}

void Shoulder::onFrame() {
  const SceneObject* camera = _Camera.get();
  if (!camera) return;
  const Vector3 view = camera->eulerAngles();
  if (kRememberAbove < view.x && view.x < kRememberBelow) _LockedEulX = view.x;
  const float targetPitch = locked ? _LockedEulX : view.x;
  speed = locked ? lockspeed : origspeed;
  currentLerpTime = std::fmin(currentLerpTime + Time::deltaTime(), lerpTime);
  // The time ramp runs once after the start and is not reset. From then on the factor is speed
  // itself, closing 15 % of the remaining angle per frame at 0.15.
  const float f = mathf::clamp01(currentLerpTime / lerpTime * speed);
  const Vector3 own = object()->eulerAngles();
  object()->setEulerAngles({mathf::lerpAngle(own.x, targetPitch, f), mathf::lerpAngle(own.y, view.y, f), 0});
}

void Shoulder::onAfterFrame() {
  if (const SceneObject* camera = _Camera.get()) object()->setPosition(camera->position());
}

GLOAM_REGISTER(Shoulder) {
  type.base<Behaviour>()
      .field("speed", &Shoulder::speed)
      .field("lerpTime", &Shoulder::lerpTime)
      .field("locked", &Shoulder::locked)
      .method("LockArm", &Shoulder::LockArm)
      .method("UnlockArm", &Shoulder::UnlockArm);
}

}  // namespace gloam
