#pragma once
// The sound backend behind the audio system: voices that play clips. The audio system keeps every
// observable state (what plays, for how long) itself, so a device only renders it; the null
// device renders nothing.
#include <memory>

#include "runtime/core/math.h"

namespace gloam {

class AudioClip;

struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  // Relative to the listener, in its own frame (x right, y up, z forward).
  Vector3 position;
  float minDistance = 1;
  float maxDistance = 500;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  // A voice id, kept by its owner until closed; -1 when the device has no more voices.
  virtual int openVoice() = 0;
  virtual void closeVoice(int voice) = 0;
  virtual void start(int voice, const std::shared_ptr<AudioClip>& clip, float offset, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void setPaused(int voice, bool paused) = 0;
  virtual void setParams(int voice, const VoiceParams& params) = 0;
  virtual void setListenerGain(float gain) = 0;
};

std::unique_ptr<AudioDevice> makeNullAudioDevice();
// OpenAL Soft on the system's default output (ALSOFT_DRIVERS and ALSOFT_CONF choose the driver);
// null when no device opens.
std::unique_ptr<AudioDevice> makeOpenAlDevice();

}  // namespace gloam
