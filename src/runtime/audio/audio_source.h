#pragma once
// Plays a clip on its object: volume, pitch, looping, 2D or 3D placement, and clips played once
// over it. Sound runs in real time, whatever the game's time scale.
#include <array>
#include <memory>

#include "runtime/core/component.h"

namespace gloam {

class AudioClip;
class AudioSystem;
struct VoiceParams;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  // Plays the clip whenever the source is switched on.
  bool playOnAwake = true;
  // 0 plays flat (2D), 1 fully placed in the world (3D); between, the sound moves towards the listener.
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;

  // Starts the clip from its beginning.
  void play();
  // Ends the clip and every clip played once.
  void stop();
  void pause();
  void unPause();
  // Plays a clip once over whatever already plays, at volume * volumeScale; several may overlap.
  void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // The clip or a clip played once is playing (not paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Playback position of the clip in seconds.
  float time() const { return time_; }
  void setTime(float seconds);

  // Removes its object once nothing plays any more (sounds placed at a point).
  bool destroyWhenDone = false;

  // --- used by the audio system -----------------------------------------------------------------
  // Advances by real seconds and hands the voices' parameters to the device.
  void advance(float realDelta);
  void setSystem(AudioSystem* system) { system_ = system; }
  int systemIndex = -1;

  static constexpr int kMaxOneShots = 8;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;
    int voice = -1;
  };

  VoiceParams params(float volumeScale) const;
  int voice(int& slot);
  void release(int& slot);
  void stopOneShot(OneShot& shot);

  AudioSystem* system_ = nullptr;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int voice_ = -1;
  std::array<OneShot, kMaxOneShots> oneShots_;
};

}  // namespace gloam
