/*
 * Finds or adds the object's audio source at start and plays one of three clips on it per request.
 * Requests made before onStart has filled _audioSource make no sound, because playOnce tests it.
 */
#include "game/interaction/Interactable_Audio.h"

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"

namespace gloam {

void Interactable_Audio::onStart() {
  _audioSource = getComponent<AudioSource>();
  if (_audioSource)
    _audioSource->volume = _Volume;
  else
    _audioSource = object()->addComponent<AudioSource>();
}

void Interactable_Audio::Action() { playOnce(_ActionClip); }

void Interactable_Audio::Unlocked() { playOnce(_UnlockClip); }

void Interactable_Audio::Locked() { playOnce(_LockedClip); }

void Interactable_Audio::playOnce(const std::shared_ptr<AudioClip>& clip) {
  // A clip left unset in content keeps that one event silent and leaves the sounds already playing
  // alone.
  if (_audioSource && clip) _audioSource->playOneShot(clip);
}

GLOAM_REGISTER(Interactable_Audio) {
  type.base<Behaviour>()
      .field("_Volume", &Interactable_Audio::_Volume)
      .field("_ActionClip", &Interactable_Audio::_ActionClip)
      .field("_UnlockClip", &Interactable_Audio::_UnlockClip)
      .field("_LockedClip", &Interactable_Audio::_LockedClip)
      .method("Action", &Interactable_Audio::Action)
      .method("Unlocked", &Interactable_Audio::Unlocked)
      .method("Locked", &Interactable_Audio::Locked);
}

}  // namespace gloam
