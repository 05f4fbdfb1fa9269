/*
 * Renders voices through OpenAL. A voice id is an index into sources_, which never shrinks while
 * the device lives, so ids stay valid and closed ones are reused through freeVoices_. A clip is
 * uploaded at its first start and its buffer is kept until the device is destroyed. The context
 * must be current before the constructor runs, since that already calls OpenAL.
 */
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_device.h"
#include "runtime/audio/openal_library.h"

namespace gloam {
namespace {

class OpenAlDevice final : public AudioDevice {
 public:
  OpenAlDevice(const OpenAlLibrary& al, ALCdevice* device, ALCcontext* context)
      : al_(al), device_(device), context_(context) {
    // With the default rolloff, gain is minDistance / distance, clamped at both ends: a
    // minDistance of 1 gives 0.25 at distance 4, and nothing fades further beyond maxDistance.
    al_.alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }
  // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source. The context is released before it is destroyed, and the device closes last.
  ~OpenAlDevice() override {
    for (ALuint s : sources_) al_.alSourceStop(s);
    if (!sources_.empty()) al_.alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const Buffer& b : buffers_) al_.alDeleteBuffers(1, &b.id);
    al_.alcMakeContextCurrent(nullptr);
    al_.alcDestroyContext(context_);
    al_.alcCloseDevice(device_);
  }

  const char* name() const override { return "openal"; }

  int openVoice() override {
    if (!freeVoices_.empty()) {
      const int v = freeVoices_.back();
      freeVoices_.pop_back();
      return v;
    }
    ALuint s = 0;
    // Clears any older error, so that the check below reports only whether this source could be
    // created.
    al_.alGetError();
    al_.alGenSources(1, &s);
    if (al_.alGetError() != AL_NO_ERROR) return -1;
    al_.alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    sources_.push_back(s);
    return static_cast<int>(sources_.size()) - 1;
  }

  void closeVoice(int voice) override {
    al_.alSourceStop(source(voice));
    // Detaches the clip's buffer but keeps the source: after closing voice 1, the next openVoice
    // returns 1 again.
    al_.alSourcei(source(voice), AL_BUFFER, 0);
    freeVoices_.push_back(voice);
  }

  void start(int voice, const std::shared_ptr<AudioClip>& clip, float offset, bool loop) override {
    const ALuint s = source(voice);
    // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first. The
    // offset is set before playing and takes effect when playback starts.
    al_.alSourceStop(s);
    al_.alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(clip)));
    al_.alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    al_.alSourcef(s, AL_SEC_OFFSET, offset);
    al_.alSourcePlay(s);
  }

  void stop(int voice) override { al_.alSourceStop(source(voice)); }

  void setPaused(int voice, bool paused) override {
    if (paused) al_.alSourcePause(source(voice));
    else al_.alSourcePlay(source(voice));
  }

  void setParams(int voice, const VoiceParams& p) override {
    const ALuint s = source(voice);
    al_.alSourcef(s, AL_GAIN, p.gain);
    al_.alSourcef(s, AL_PITCH, p.pitch);
    // The listener sits at the origin looking down -z (OpenAL is right-handed); our z is forward.
    al_.alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    al_.alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
    al_.alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
  }

  void setListenerGain(float gain) override { al_.alListenerf(AL_GAIN, gain); }

 private:
  struct Buffer {
    std::shared_ptr<AudioClip> clip;  // keeps the samples' owner alive as long as the buffer
    ALuint id;
  };

  ALuint source(int voice) const { return sources_[static_cast<std::size_t>(voice)]; }

  // Finds a clip by pointer, not by content. Holding the clip also keeps its address from being
  // reused by another one, which would then match the wrong buffer.
  ALuint buffer(const std::shared_ptr<AudioClip>& clip) {
    for (const Buffer& b : buffers_)
      if (b.clip == clip) return b.id;
    ALuint id = 0;
    al_.alGenBuffers(1, &id);
    al_.alBufferData(id, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    buffers_.push_back({clip, id});
    return id;
  }

  const OpenAlLibrary& al_;
  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<ALuint> sources_;
  std::vector<int> freeVoices_;
  std::vector<Buffer> buffers_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeOpenAlDevice() {
  // Without the library there is no device, as without sound hardware: the world keeps the
  // sound state without one.
  const OpenAlLibrary* al = openAl();
  if (!al) return nullptr;
  ALCdevice* device = al->alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = al->alcCreateContext(device, nullptr);
  // Each failure undoes what was opened so far, context before device; on success the new object
  // takes over both.
  if (!context || !al->alcMakeContextCurrent(context)) {
    if (context) al->alcDestroyContext(context);
    al->alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(*al, device, context);
}

}  // namespace gloam
