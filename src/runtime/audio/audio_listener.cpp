#include "runtime/audio/audio_listener.h"

#include "runtime/audio/audio_system.h"

namespace gloam {
namespace {
// The volume read and written while no world with sound exists.
float g_volumeWithoutWorld = 1;

AudioSystem* currentAudio() {
  World* world = World::currentOrNull();
  return world ? world->system<AudioSystem>() : nullptr;
}
}  // namespace

float AudioListener::volume() {
  AudioSystem* audio = currentAudio();
  return audio ? audio->listenerVolume() : g_volumeWithoutWorld;
}

void AudioListener::setVolume(float volume) {
  volume = mathf::clamp01(volume);
  if (AudioSystem* audio = currentAudio()) audio->setListenerVolume(volume);
  else g_volumeWithoutWorld = volume;
}

}  // namespace gloam
