/*
 * Checks the E key each frame and, while playerInRange is set, plays the sound at the door's
 * position and inverts the animator's flag. Sound and animator are tested separately, so either
 * works without the other.
 */
#include "game/world/GarageDoor.h"

#include "runtime/animation/animator.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/content/registry.h"
#include "runtime/input/input.h"

namespace gloam {

void GarageDoor::onStart() { anim = getComponent<Animator>(); }

void GarageDoor::onFrame() {
  if (!playerInRange || !Input::keyDown(Key::E)) return;
  if (garageSound) Audio::playClipAtPoint(garageSound, object()->position());
  if (anim) anim->setBool(BOOL, !anim->getBool(BOOL));
}

GLOAM_REGISTER(GarageDoor) {
  type.base<Behaviour>()
      .field("garageSound", &GarageDoor::garageSound)
      .field("playerInRange", &GarageDoor::playerInRange)
      .field("anim", &GarageDoor::anim);
}

}  // namespace gloam
