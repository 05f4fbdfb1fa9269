#include "game/world/objDrawer.h"

#include <algorithm>

#include "game/interaction/Interactable.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_types.h"

namespace gloam {

void objDrawer::onStart() {
  SceneObject* frame = object();
  if (frame->childCount() > 0) drawer_ = frame->child(0);
  source_ = getComponent<AudioSource>();
  if (!drawer_) return;
  // The way out is taken from the drawer's facing in the world, so that drawers built along either
  // axis of a room open towards the room.
  const Vector3 f = drawer_->forward();
  if (std::abs(f.x) > std::abs(f.z))
    _OpenPosition = drawer_->right() * (f.x < 0 ? -_OpenDistance : _OpenDistance);
  else
    _OpenPosition = drawer_->forward() * (f.z > 0 ? -_OpenDistance : _OpenDistance);
  _ClosedPosition = Vector3::zero();
  drawer_->setLocalPosition(_State ? _OpenPosition : _ClosedPosition);
}

void objDrawer::Action() {
  if (_Moving || !drawer_) return;
  if (_State) {
    Slide(_ClosedPosition, doorCloseSound, doorCloseSound2);
    _State = false;
  } else {
    Slide(_OpenPosition, doorOpenSound, doorOpenSound2);
    _State = true;
  }
}

void objDrawer::Slide(Vector3 to, const std::shared_ptr<AudioClip>& first, const std::shared_ptr<AudioClip>& second) {
  stopSequence(_MoveRoutine);
  _MoveRoutine = startSequence(MoveDrawer(to));
  const std::shared_ptr<AudioClip>& clip = Random::range(0, 2) == 0 ? first : second;
  if (clip && source_) source_->playOneShot(clip);
}

// No snap at the end: the drawer rests within the rest distance of the target.
Sequence objDrawer::MoveDrawer(Vector3 _NextPosition) {
  _Moving = true;
  while (drawer_ && (drawer_->localPosition() - _NextPosition).magnitude() > kRestDistance) {
    const float step = std::clamp(Time::deltaTime() * speed, 0.0f, 1.0f);
    drawer_->setLocalPosition(Vector3::lerp(drawer_->localPosition(), _NextPosition, step));
    co_await nextFrame();
  }
  _Moving = false;
  co_await nextFrame();
}

void objDrawer::onCollisionEnter(const Collision& collision) {
  Log::write("Collision");
  if (collision.object) Bump(*collision.object);
}

// The player's capsule is moved, not simulated, so a sliding drawer never collides with it: a
// trigger volume on the drawer, a little larger than the drawer, tells that it reached the player.
void objDrawer::onTriggerEnter(Collider& other) { Bump(*other.object()); }

// Bumping into the player stops the drawer where it is; the state set when the slide began stays,
// so the next action slides it the other way.
void objDrawer::Bump(const SceneObject& other) {
  if (other.tag() != "Playr" || !_Moving) return;
  stopSequence(_MoveRoutine);
  _Moving = false;
}

void objDrawer::LockDrawer() { SetLocked(true); }

void objDrawer::UnlockDrawer() { SetLocked(false); }

void objDrawer::SetLocked(bool locked) {
  if (auto* interactable = getComponent<Interactable>()) interactable->locked = locked;
}

GLOAM_REGISTER(objDrawer) {
  type.base<Behaviour>()
      .field("_State", &objDrawer::_State)
      .field("_OpenDistance", &objDrawer::_OpenDistance)
      .field("speed", &objDrawer::speed)
      .field("doorOpenSound", &objDrawer::doorOpenSound)
      .field("doorOpenSound2", &objDrawer::doorOpenSound2)
      .field("doorCloseSound", &objDrawer::doorCloseSound)
      .field("doorCloseSound2", &objDrawer::doorCloseSound2)
      .method("Action", &objDrawer::Action)
      .method("LockDrawer", &objDrawer::LockDrawer)
      .method("UnlockDrawer", &objDrawer::UnlockDrawer);
}

}  // namespace gloam
