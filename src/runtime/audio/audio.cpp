#include "runtime/audio/audio.h"

#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/world.h"

namespace gloam {

AudioSource* Audio::playClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
  World* world = World::currentOrNull();
  // Without a sound system nothing would ever end the sound and remove its object.
  if (!clip || !world || !world->system<AudioSystem>()) return nullptr;
  SceneObject* holder = world->createObject("One shot audio");
  holder->setPosition(position);
  auto* source = holder->addComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->spatialBlend = 1;
  source->destroyWhenDone = true;
  source->play();
  return source;
}

}  // namespace gloam
