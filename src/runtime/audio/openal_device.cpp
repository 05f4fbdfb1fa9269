/*
 * Plays clips through OpenAL, with voice ids that are indexes into a growing list of OpenAL
 * sources. Closed voices are kept for reuse, and a clip's samples are uploaded once, on its first
 * start. Positions arrive already relative to the listener, so the OpenAL listener itself is never
 * moved. makeOpenAlDevice sets up the context that all the other calls depend on.
 */
#include <al.h>
#include <alc.h>

#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_device.h"

namespace gloam {
namespace {

class OpenAlDevice final : public AudioDevice {
 public:
  // Takes over both handles. The context must already be current, since alDistanceModel acts on
  // the current one.
  OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }
  ~OpenAlDevice() override {
    for (ALuint s : sources_) alSourceStop(s);
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses. The context goes before its device for a like reason.
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return "openal"; }

  int openVoice() override {
    if (!freeVoices_.empty()) {
      const int v = freeVoices_.back();
      freeVoices_.pop_back();
      return v;
    }
    ALuint s = 0;
    // Clears any older error, so that the check below sees only the result of alGenSources.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return -1;
    // Positions count from the listener, matching the offsets that AudioSource::params works out.
    // Reused voices keep this setting.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    sources_.push_back(s);
    return static_cast<int>(sources_.size()) - 1;
  }

  // Close a voice only once per openVoice; a second close would put its id on the free list twice
  // and give it to two owners.
  void closeVoice(int voice) override {
    alSourceStop(source(voice));
    alSourcei(source(voice), AL_BUFFER, 0);
    freeVoices_.push_back(voice);
  }

  void start(int voice, const std::shared_ptr<AudioClip>& clip, float offset, bool loop) override {
    const ALuint s = source(voice);
    // OpenAL does not let a playing or paused source change its buffer, so it is stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(clip)));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_SEC_OFFSET, offset);
    alSourcePlay(s);
  }

  void stop(int voice) override { alSourceStop(source(voice)); }

  void setPaused(int voice, bool paused) override {
    // On a paused source alSourcePlay resumes where it stood; on a playing one it starts over.
    if (paused) alSourcePause(source(voice));
    else alSourcePlay(source(voice));
  }

  void setParams(int voice, const VoiceParams& p) override {
    const ALuint s = source(voice);
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    // The listener sits at the origin looking down -z (OpenAL is right-handed); our z is forward.
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
    alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
  }

  void setListenerGain(float gain) override { alListenerf(AL_GAIN, gain); }

 private:
  struct Buffer {
    std::shared_ptr<AudioClip> clip;  // keeps the samples' owner alive as long as the buffer
    ALuint id;
  };

  ALuint source(int voice) const { return sources_[static_cast<std::size_t>(voice)]; }

  // Finds the buffer by clip identity, so two clip objects with equal samples get a buffer each.
  // The samples are copied at the first upload, and later changes to the clip are not heard.
  ALuint buffer(const std::shared_ptr<AudioClip>& clip) {
    for (const Buffer& b : buffers_)
      if (b.clip == clip) return b.id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    // Expects 16-bit samples in one or two channels, with the size in bytes: 1000 samples make
    // 2000. OpenAL places only mono buffers in space; stereo ones play flat.
    alBufferData(id, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    buffers_.push_back({clip, id});
    return id;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  // Entries are not erased before the destructor, as that would shift the voice ids.
  std::vector<ALuint> sources_;
  std::vector<int> freeVoices_;
  std::vector<Buffer> buffers_;
};

}  // namespace

// Returns null if there is no default device or no usable context, after undoing what was opened.
// AudioSystem takes such a null as a request for the silent device.
std::unique_ptr<AudioDevice> makeOpenAlDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace gloam
