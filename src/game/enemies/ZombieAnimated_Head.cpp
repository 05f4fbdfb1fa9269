/*
 * Finds the player and fixes the resting pose once at the start, then turns the head each frame
 * towards one or the other, as the LookAtPlayer flag says. Without a player the component removes
 * itself.
 */
#include "game/enemies/ZombieAnimated_Head.h"

#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

void ZombieAnimated_Head::onStart() {
  if (!_PlayerTransform) _PlayerTransform = findWithTag("Playr");
  if (!_PlayerTransform) {
    Log::write("Cant Grab Player on Zombie_Lookatplayer");
    destroy(this);
    return;
  }
  // Adding 0.8 downwards to a level forward of length 1 tilts the pose about 39 degrees down. It
  // is a world rotation taken once, so it doesn't follow a body that turns later.
  _LookIdleRotation = Quaternion::lookRotation(object()->forward() + Vector3(0, -0.8f, 0));
}

// The turn per frame uses the physics step, not the frame time: a fixed angle each frame.
void ZombieAnimated_Head::onFrame() {
  if (!_PlayerTransform) return;
  SceneObject* head = object();
  // With a physics step of 0.02 s and a speed of 36 this is 0.72 a frame, and half of that on the
  // way back to rest.
  const float turn = Time::fixedDeltaTime() * _Speed;
  if (LookAtPlayer) {
    const Vector3 eye = head->position() - Vector3(0, 0.5f, 0);
    const Vector3 toPlayer = _PlayerTransform->position() - eye;
    if (toPlayer.sqrMagnitude() > 1e-12f)
      head->setRotation(Quaternion::rotateTowards(head->rotation(), Quaternion::lookRotation(toPlayer), turn));
  } else if (head->rotation() != _LookIdleRotation) {
    head->setRotation(Quaternion::rotateTowards(head->rotation(), _LookIdleRotation, turn * 0.5f));
  }
}

GLOAM_REGISTER(ZombieAnimated_Head) {
  type.base<Behaviour>()
      .field("_PlayerTransform", &ZombieAnimated_Head::_PlayerTransform)
      .field("LookAtPlayer", &ZombieAnimated_Head::LookAtPlayer)
      .field("_Speed", &ZombieAnimated_Head::_Speed)
      .method("FollowPlayer", &ZombieAnimated_Head::FollowPlayer)
      .method("StopFollow", &ZombieAnimated_Head::StopFollow);
}

}  // namespace gloam
