/*
 * Works out a closed and two open rotations at start, then swings the door between them with one
 * sequence at a time. Action picks the open rotation that suits the player's side; every move goes
 * through swing, which replaces the running one and records doorStatus: 0 closed, 1 or 2 open. A
 * door that opens at a touch also gets a second sequence that closes it once the player is far
 * enough away. PlayerCollision, set by the trigger volume, holds the swing while the player is in
 * it.
 */
#include "game/world/objDoor.h"

#include <cmath>

#include "game/interaction/Interactable.h"
#include "runtime/animation/clip_player.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"

namespace gloam {

namespace {
constexpr const char* kPlayerTag = "Playr";
constexpr float kSwingAngle = 90;
constexpr float kHandleSeconds = 0.4f;
constexpr float kArrivedDegrees = 0.03f;
constexpr float kAutoCloseCheckSeconds = 0.1f;

// The constant exists for its initializer, which registers the names before the level content can
// use them.
[[maybe_unused]] const bool kOrientations = registerEnum<objDoor::rotOrient>(
    {{"Y_Axis_Up", objDoor::rotOrient::Y_Axis_Up}, {"Z_Axis_Up", objDoor::rotOrient::Z_Axis_Up}});
}  // namespace

void objDoor::onStart() {
  _interactable = getComponent<Interactable>();
  if (_interactable) onCollision = _interactable->interactOnCollision;

  const Vector3 f = object()->forward();
  // Reduces the facing to the nearest world axis: 1 is +z, 2 is -z, 3 is -x and 4 is +x. A forward
  // of (0.9, 0, 0.1) gives 4.
  if (std::fabs(f.x) > std::fabs(f.z))
    direct = f.x < 0 ? 3 : 4;
  else
    direct = f.z > 0 ? 1 : 2;

  // The swing angle is read from the axis the door turns about.
  const Vector3 e = object()->localEulerAngles();
  doorClosedAngle = std::round(rotationOrientation == rotOrient::Y_Axis_Up ? e.y : e.z);
  const float away = invertDoorOpen ? -kSwingAngle : kSwingAngle;
  // A door closed at 90 opens to 180 or 0, and invertDoorOpen swaps the two. With _OnlyOneWay both
  // are the same angle.
  doorOpenAngle = doorClosedAngle + away;
  doorOpenAngle2 = _OnlyOneWay ? doorOpenAngle : doorClosedAngle - away;

  audSource = getComponent<AudioSource>();
  _GoPlayer = findWithTag(kPlayerTag);
  // rotationAt takes the other two angles from the current pose, so these are built while the door
  // still stands closed.
  doorClosed = rotationAt(doorClosedAngle);
  doorOpen = rotationAt(doorOpenAngle);
  doorOpen2 = rotationAt(doorOpenAngle2);
}

Quaternion objDoor::rotationAt(float angle) const {
  const Vector3 e = object()->localEulerAngles();
  return Quaternion::euler(rotationOrientation == rotOrient::Y_Axis_Up ? Vector3(e.x, angle, e.z) : Vector3(e.x, e.y, angle));
}

// Looks only at the sign of the offset along the facing axis. With no player the offset is zero,
// which counts as behind.
bool objDoor::playerOnFrontSide() const {
  const SceneObject* player = _GoPlayer.get();
  const Vector3 offset = player ? player->position() - object()->position() : Vector3();
  switch (direct) {
    case 1: return offset.z > 0;
    case 2: return offset.z < 0;
    case 3: return offset.x < 0;
    default: return offset.x > 0;
  }
}

void objDoor::Action() {
  if (doorStatus != 0) {
    // A door in use by the player, or one that opened at a touch, is not closed from here.
    if (onCollision || PlayerCollision) return;
    PlayCloseAudio();
    swing(doorClosed, 0, onCollision);
    return;
  }
  PlayOpenAudio();
  const bool front = playerOnFrontSide();
  // The status records which way the door went, but Action treats 1 and 2 alike as open.
  swing(front ? doorOpen : doorOpen2, front ? 1 : 2, onCollision);
}

void objDoor::OpenDoorManual() {
  // Ignores the player's side and passes false, so even a door that opens at a touch stays open
  // after this.
  swing(doorOpen, 1, false);
  PlayOpenAudio();
}

void objDoor::Action2() {
  swing(doorClosed, 0, onCollision);
  PlayCloseAudio();
}

void objDoor::swing(Quaternion target, int status, bool closeAuto) {
  // Both old sequences must end first: two swings would pull the door toward different targets,
  // and a leftover distance check could shut a door that was just opened again.
  stopSequence(moveRoutine);
  stopSequence(closeDoorAutoRoutine);
  moveRoutine = startSequence(moveDoor(target, speed, closeAuto));
  doorStatus = status;
}

void objDoor::LockDoor() {
  if (_interactable) _interactable->locked = true;
}

void objDoor::UnlockDoor() {
  if (_interactable) _interactable->locked = false;
}

void objDoor::PlayOpenAudio() { playOneOf(doorOpenSound, doorOpenSound2); }

void objDoor::PlayCloseAudio() { playOneOf(doorCloseSound, doorCloseSound2); }

// An empty pick plays nothing rather than falling back to the other clip.
void objDoor::playOneOf(const std::shared_ptr<AudioClip>& first, const std::shared_ptr<AudioClip>& second) {
  const std::shared_ptr<AudioClip>& picked = Random::range(0, 2) == 0 ? first : second;
  if (picked && audSource) audSource->playOneShot(picked);
}

// An exponential approach: each frame covers newSpeed x frame time of the remaining angle.
Sequence objDoor::moveDoor(Quaternion target, float newSpeed, bool closeAuto) {
  ClipPlayer* handle = object()->getComponentInChildren<ClipPlayer>();
  // A swing that was cut short leaves moving true, so the one replacing it turns the door at once
  // without playing the handle again or waiting 0.4 s.
  if (handle && !moving) {
    handle->play();
    co_await seconds(kHandleSeconds);
  }
  moving = true;
  // The distance check starts along with the swing, so the door can begin to close before it is
  // fully open.
  if (closeAuto && (target == doorOpen || target == doorOpen2)) closeDoorAutoRoutine = startSequence(closeDoorAuto());
  SceneObject& door = *object();
  while (Quaternion::angle(door.localRotation(), target) > kArrivedDegrees) {
    // While the player is in the way the rotation pauses but the loop goes on, so the swing
    // resumes by itself. With newSpeed 5 and a frame of 0.02 s, a step covers a tenth: 90 degrees
    // left become about 81, then 73. The cap at 1 keeps a long frame from overshooting.
    if (!PlayerCollision)
      door.setLocalRotation(Quaternion::lerp(door.localRotation(), target, std::fmin(1.0f, Time::deltaTime() * newSpeed)));
    co_await nextFrame();
  }
  // The approach only gets closer and closer, so the last 0.03 degrees are set directly.
  door.setLocalRotation(target);
  moving = false;
  co_await nextFrame();
}

// Height differences do not count: the player's x and z are taken at the door's height.
Sequence objDoor::closeDoorAuto() {
  bool close = false;
  for (;;) {
    co_await seconds(kAutoCloseCheckSeconds);
    if (const SceneObject* player = _GoPlayer.get()) {
      const Vector3 door = object()->position();
      const Vector3 p = player->position();
      // Must be more than _CloseDoorDistance; at exactly that distance the door stays open. With
      // no player the check goes on without closing.
      if (Vector3::distance(door, {p.x, door.y, p.z}) > _CloseDoorDistance) close = true;
    }
    co_await nextFrame();
    if (close) {
      Action2();
      co_return;
    }
  }
}

void objDoor::onTriggerEnter(Collider& other) {
  if (other.object()->tag() != kPlayerTag) return;
  Log::write("PlayerEnter");
  PlayerCollision = true;
}

void objDoor::onTriggerExit(Collider& other) {
  if (other.object()->tag() != kPlayerTag) return;
  Log::write("PlayerExit");
  PlayerCollision = false;
}

namespace {
// The door's lock, item and icon are its interactable's.
std::string doorFault(const objDoor& door) {
  return door.getComponent<Interactable>() ? "" : "objDoor needs an Interactable on its object";
}
}  // namespace

GLOAM_REGISTER(objDoor) {
  type.base<Behaviour>()
      .check(&doorFault)
      .field("rotationOrientation", &objDoor::rotationOrientation)
      .field("speed", &objDoor::speed)
      .field("doorOpenSound", &objDoor::doorOpenSound)
      .field("doorOpenSound2", &objDoor::doorOpenSound2)
      .field("doorCloseSound", &objDoor::doorCloseSound)
      .field("doorCloseSound2", &objDoor::doorCloseSound2)
      .field("invertDoorOpen", &objDoor::invertDoorOpen)
      .field("_OnlyOneWay", &objDoor::_OnlyOneWay)
      .field("_CloseDoorDistance", &objDoor::_CloseDoorDistance)
      .method("Action", &objDoor::Action)
      .method("OpenDoorManual", &objDoor::OpenDoorManual)
      .method("Action2", &objDoor::Action2)
      .method("LockDoor", &objDoor::LockDoor)
      .method("UnlockDoor", &objDoor::UnlockDoor);
}

}  // namespace gloam
