/*
 * Turns a door between two fixed local rotations when E is pressed in range. onStart works out
 * both rotations, onFrame picks the one opposite to doorStatus and starts swing, and swing turns
 * the door over several frames. doorStatus changes at the end of a swing, so isOpen reports the
 * old state while the door is moving.
 */
#include "game/world/Door.h"

#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"

namespace gloam {

namespace {
// Easing shrinks the gap without closing it exactly, so a swing ends once the gap is this small.
constexpr float kSimpleDoorArrivedDegrees = 0.5f;

[[maybe_unused]] const bool kSimpleDoorOrientations = registerEnum<Door::rotOrient>(
    {{"Y_Axis_Up", Door::rotOrient::Y_Axis_Up}, {"Z_Axis_Up", Door::rotOrient::Z_Axis_Up}});

void playAt(const std::shared_ptr<AudioClip>& clip, Vector3 position) {
  if (clip) Audio::playClipAtPoint(clip, position);
}
}  // namespace

void Door::onStart() {
  if (object()->isStatic) {
    Log::write("This door " + object()->name + " has been set to static and won't be openable. Doorscript has been removed.");
    destroy(this);
  }
  doorOpen = rotationAt(doorOpenAngle);
  doorClosed = rotationAt(doorClosedAngle);
}

// Replaces one local angle and keeps the other two. The angle is absolute, not added: a door
// placed at (0, 30, 0) with Y_Axis_Up and 90 gives (0, 90, 0). The kept angles are those at the
// time of the call, so both rotations are taken before the door moves.
Quaternion Door::rotationAt(float angle) const {
  const Vector3 e = object()->localEulerAngles();
  return Quaternion::euler(rotationOrientation == rotOrient::Z_Axis_Up ? Vector3(e.x, e.y, angle) : Vector3(e.x, angle, e.z));
}

void Door::onFrame() {
  if (!playerInRange || !Input::keyDown(Key::E)) return;
  if (doorStatus) {
    startSequence(swing(doorClosed));
    playAt(doorCloseSound, object()->position());
  } else {
    startSequence(swing(doorOpen));
    playAt(doorOpenSound, object()->position());
  }
}

// No final snap; a press during a swing starts a second one beside it, and each turns the status
// over when it arrives.
Sequence Door::swing(Quaternion target) {
  SceneObject& door = *object();
  // Each frame covers a share of what is left, so the door slows as it arrives: at speed 10 and
  // 0.02 seconds a frame that is a fifth, taking a gap of 90 degrees to 72 and then 57.6.
  while (Quaternion::angle(door.localRotation(), target) > kSimpleDoorArrivedDegrees) {
    door.setLocalRotation(Quaternion::slerp(door.localRotation(), target, Time::deltaTime() * speed));
    co_await nextFrame();
  }
  doorStatus = !doorStatus;
  co_await nextFrame();
}

GLOAM_REGISTER(Door) {
  type.base<Behaviour>()
      .field("rotationOrientation", &Door::rotationOrientation)
      .field("doorOpenAngle", &Door::doorOpenAngle)
      .field("doorClosedAngle", &Door::doorClosedAngle)
      .field("speed", &Door::speed)
      .field("doorOpenSound", &Door::doorOpenSound)
      .field("doorCloseSound", &Door::doorCloseSound)
      .field("playerInRange", &Door::playerInRange);
}

}  // namespace gloam
