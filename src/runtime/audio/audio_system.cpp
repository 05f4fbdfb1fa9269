/*
 * Advances the registered audio sources with real time, after moving the listener to the main
 * camera. Each source stores its own slot in sources_, so adding and removing need no search, and
 * a slot of -1 means unregistered. A missing device is replaced by the null one, so device_ can be
 * used without checks.
 */
#include "runtime/audio/audio_system.h"

#include <algorithm>

#include "runtime/audio/audio_source.h"

namespace gloam {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device)
    : world_(world), device_(device ? std::move(device) : makeNullAudioDevice()) {
  sources_.reserve(128);
}

AudioSystem::~AudioSystem() {
  // Sources outliving the system (detached trees) must not call back into it.
  for (AudioSource* s : sources_) {
    s->setSystem(nullptr);
    s->systemIndex = -1;
  }
}

void AudioSystem::add(AudioSource& source) {
  if (source.systemIndex >= 0) return;
  source.systemIndex = static_cast<int>(sources_.size());
  sources_.push_back(&source);
}

// Fills the gap with the last source: removing slot 1 of 4 moves slot 3 into 1. The source's own
// index is cleared last, because when it is itself the last entry the move writes its index again.
void AudioSystem::remove(AudioSource& source) {
  const int index = source.systemIndex;
  if (index < 0) return;
  sources_[static_cast<std::size_t>(index)] = sources_.back();
  sources_[static_cast<std::size_t>(index)]->systemIndex = index;
  sources_.pop_back();
  source.systemIndex = -1;
}

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = mathf::clamp01(volume);
  device_->setListenerGain(listenerVolume_);
}

int AudioSystem::playingSources() const {
  return static_cast<int>(std::count_if(sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->isPlaying(); }));
}

void AudioSystem::followListener() {
  SceneObject* camera = listener_.get();
  if (!camera || !camera->activeInScene() || camera->tag() != "MainCamera") {
    camera = world_.findWithTag("MainCamera");
    listener_ = camera;
  }
  // Without a camera the listener keeps its last position and rotation.
  if (!camera) return;
  listenerPosition_ = camera->position();
  listenerRotation_ = camera->rotation();
}

void AudioSystem::playAudio(float realDelta) {
  followListener();
  for (AudioSource* source : sources_) {
    source->advance(realDelta);
    SceneObject* owner = source->object();
    if (source->destroyWhenDone && !source->isPlaying() && !source->isPaused() && !owner->markedForDestruction)
      world_.destroy(owner);
  }
}

}  // namespace gloam
