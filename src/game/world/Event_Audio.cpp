/*
 * Finds or adds an audio source at start and plays the clip on it with each Action; without a clip
 * nothing sounds.
 */
#include "game/world/Event_Audio.h"

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(Event_Audio) {
  type.base<Behaviour>()
      .field("_Volume", &Event_Audio::_Volume)
      .field("_Clip", &Event_Audio::_Clip)
      .method("Action", &Event_Audio::Action);
}

void Event_Audio::onStart() {
  AudioSource* source = getComponent<AudioSource>();
  if (!source) {
    source = object()->addComponent<AudioSource>();
    source->playOnAwake = false;
  }
  // Applies to a source that was already there too, replacing its volume.
  source->volume = _Volume;
  source_ = source;
}

void Event_Audio::Action() {
  if (source_ && _Clip) source_->playOneShot(_Clip);
}

}  // namespace gloam
