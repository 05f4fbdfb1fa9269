/*
 * Keeps a source's playback state on its own clock and mirrors it to device voices. play,
 * playOneShot and setTime start voices; advance moves the clip and one-shot times on, decides when
 * a sound loops or ends, and sends fresh parameters. The device is not asked whether a sound has
 * finished, so times and isPlaying work the same when no voice could be opened. onEnable fetches
 * the audio system through which the other methods reach the device, and onDisable gives the
 * voices back before letting go of it.
 */
#include "runtime/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_system.h"
#include "runtime/content/registry.h"

namespace gloam {

// Content refers to these members by the quoted names, so changing one breaks the files and event
// lists that use it.
GLOAM_REGISTER(AudioSource) {
  type.base<Component>()
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop)
      .method("Pause", &AudioSource::pause);
}

namespace {
// OpenAL refuses a pitch of 0; a source at pitch 0 simply stands still in our own clock.
constexpr float kMinimumDevicePitch = 0.001f;
// Frame times summed in floats fall a hair short of a clip's length; a sound that is due to end
// this frame ends this frame.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

void AudioSource::onEnable() {
  if (World* w = object()->world()) system_ = w->system<AudioSystem>();
  if (system_) system_->add(*this);
  // Comes last because play opens its voice through the system fetched above.
  if (playOnAwake) play();
}

// The order matters: stop needs the voices still open, and release needs system_ still set to
// close them.
void AudioSource::onDisable() {
  stop();
  release(voice_);
  for (OneShot& shot : oneShots_) release(shot.voice);
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

// Opens a voice on first use and keeps it in the slot for later plays. The result stays negative
// if none could be opened, and callers then carry on without sound.
int AudioSource::voice(int& slot) {
  if (slot < 0 && system_) slot = system_->device().openVoice();
  return slot;
}

void AudioSource::release(int& slot) {
  if (slot >= 0 && system_) system_->device().closeVoice(slot);
  slot = -1;
}

VoiceParams AudioSource::params(float volumeScale) const {
  VoiceParams p;
  p.gain = std::max(0.0f, volume * volumeScale);
  // A pitch of 0 or below reaches the device as 0.001, while advance moves the clock by 0.
  p.pitch = std::max(kMinimumDevicePitch, pitch);
  p.minDistance = std::max(0.0001f, minDistance);
  p.maxDistance = std::max(p.minDistance, maxDistance);
  if (system_) {
    const Vector3 offset = object()->position() - system_->listenerPosition();
    // Turns the offset into the listener's own axes and scales it: a source 10 units straight
    // ahead lands 5 ahead at blend 0.5 and on the listener at blend 0.
    p.position = Quaternion::inverse(system_->listenerRotation()) * offset * mathf::clamp01(spatialBlend);
  }
  return p;
}

void AudioSource::play() {
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  if (voice(voice_) < 0) return;
  // Parameters go first so that the sound starts with the right gain and place; a reused voice
  // still holds its previous ones.
  system_->device().setParams(voice_, params(1));
  system_->device().start(voice_, clip, 0, loop);
}

void AudioSource::stop() {
  if (playing_ && voice_ >= 0) system_->device().stop(voice_);
  playing_ = false;
  paused_ = false;
  time_ = 0;
  for (OneShot& shot : oneShots_) stopOneShot(shot);
}

// A null clip marks the slot as free. The voice stays open for the next one-shot in this slot.
void AudioSource::stopOneShot(OneShot& shot) {
  if (shot.clip && shot.voice >= 0) system_->device().stop(shot.voice);
  shot.clip = nullptr;
  shot.time = 0;
}

void AudioSource::pause() {
  // isPlaying answers false once paused_ is set, so it has to be asked before that.
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  if (!system_) return;
  if (playing_ && voice_ >= 0) system_->device().setPaused(voice_, true);
  for (OneShot& shot : oneShots_)
    if (shot.clip && shot.voice >= 0) system_->device().setPaused(shot.voice, true);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  if (!system_) return;
  if (playing_ && voice_ >= 0) system_->device().setPaused(voice_, false);
  for (OneShot& shot : oneShots_)
    if (shot.clip && shot.voice >= 0) system_->device().setPaused(shot.voice, false);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  // A free slot, or else the one-shot that has played longest makes room.
  OneShot* slot = &oneShots_[0];
  for (OneShot& shot : oneShots_) {
    if (!shot.clip) {
      slot = &shot;
      break;
    }
    // With all slots taken and times 3, 5, 5, ..., the first 5 is replaced, since a tie keeps the
    // earlier slot.
    if (shot.time > slot->time) slot = &shot;
  }
  slot->clip = oneShot;
  slot->volumeScale = volumeScale;
  slot->time = 0;
  if (voice(slot->voice) < 0) return;
  system_->device().setParams(slot->voice, params(volumeScale));
  system_->device().start(slot->voice, oneShot, 0, false);
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  if (playing_) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.clip != nullptr; });
}

void AudioSource::setTime(float seconds) {
  if (!clip) return;
  time_ = mathf::clamp(seconds, 0.0f, clip->length());
  if (!playing_ || voice_ < 0) return;
  system_->device().start(voice_, clip, time_, loop);
  // start leaves the voice playing, so a paused source must be paused again after the seek.
  if (paused_) system_->device().setPaused(voice_, true);
}

void AudioSource::advance(float realDelta) {
  if (paused_) return;
  const float step = realDelta * std::max(0.0f, pitch);
  if (playing_) {
    const float length = clip ? clip->length() : 0;
    time_ += step;
    // A clip of length 0 ends at once even when looping, because fmod by 0 gives no number.
    if (time_ + kEndTolerance >= length && loop && length > 0) {
      // Carries the overshoot into the next round: at length 2, time 1.95 plus a step of 0.1 gives
      // 2.05 and leaves 0.05. The looping voice wraps by itself and is not restarted.
      time_ = std::fmod(time_ + kEndTolerance, length) - kEndTolerance;
      // A time that wraps while still a hair short of the end comes out slightly negative.
      time_ = std::max(0.0f, time_);
    } else if (time_ + kEndTolerance >= length) {
      if (voice_ >= 0) system_->device().stop(voice_);
      playing_ = false;
      time_ = 0;
    }
    if (playing_ && voice_ >= 0) system_->device().setParams(voice_, params(1));
  }
  for (OneShot& shot : oneShots_) {
    if (!shot.clip) continue;
    shot.time += step;
    if (shot.time + kEndTolerance >= shot.clip->length()) stopOneShot(shot);
    else if (shot.voice >= 0) system_->device().setParams(shot.voice, params(shot.volumeScale));
  }
}

}  // namespace gloam
