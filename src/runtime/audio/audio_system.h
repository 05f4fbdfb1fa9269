#pragma once
// Drives every enabled audio source once a frame in real time, keeps the listener on the main
// camera (the object tagged "MainCamera") and holds the global listener volume.
#include <memory>
#include <vector>

#include "runtime/audio/audio_device.h"
#include "runtime/core/world.h"

namespace gloam {

class AudioSource;

class AudioSystem : public System {
 public:
  AudioSystem(World& world, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  AudioDevice& device() { return *device_; }
  // The global listener volume, 0..1, applied to the device at once.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  Vector3 listenerPosition() const { return listenerPosition_; }
  Quaternion listenerRotation() const { return listenerRotation_; }
  // Sources that play now (clip or clips played once).
  int playingSources() const;

  void add(AudioSource& source);
  void remove(AudioSource& source);
  void playAudio(float realDelta) override;

 private:
  void followListener();

  World& world_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  Ref<SceneObject> listener_;
  Vector3 listenerPosition_;
  Quaternion listenerRotation_;
  float listenerVolume_ = 1;
};

}  // namespace gloam
