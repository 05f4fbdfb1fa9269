/*
 * Makes its object vanish in one action: the renderer and collider go off, goToEnable is switched
 * on, and the object is destroyed at once or, when it has both a clip and an audio source, after
 * the sound.
 */
#include "game/interaction/objEnabler.h"

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/render/renderer.h"

namespace gloam {

void objEnabler::onStart() {
  myRen = getComponent<Renderer>();
  myCol = getComponent<Collider>();
  audSource = getComponent<AudioSource>();
  // A missing renderer or collider removes only this behaviour; the object stays in the level.
  if (myRen && myCol) return;
  Log::write("Renderer or Collider is missing on Item!");
  destroy(this);
}

void objEnabler::Action() {
  if (!myRen || !myCol) return;
  // Decided once for both uses below: destroying the object straight away would take the audio
  // source with it.
  const bool sounds = pickupSound && audSource;
  if (sounds) audSource->playOneShot(pickupSound);
  myRen->setEnabled(false);
  myCol->setEnabled(false);
  if (goToEnable) goToEnable->setActive(true);
  if (sounds)
    startSequence(DestroyAfterSound());
  else
    destroy(object());
}

// The object stays, invisible, until its sound has played out.
Sequence objEnabler::DestroyAfterSound() {
  while (audSource && audSource->isPlaying()) {
    co_await nextFrame();
    co_await nextFrame();
  }
  destroy(object());
}

GLOAM_REGISTER(objEnabler) {
  type.base<Behaviour>()
      .field("pickupSound", &objEnabler::pickupSound)
      .field("goToEnable", &objEnabler::goToEnable)
      .method("Action", &objEnabler::Action);
}

}  // namespace gloam
