#include "runtime/audio/audio_device.h"

namespace gloam {
namespace {

// Hands out voice ids and renders nothing; the audio system's own state is the whole truth.
class NullAudioDevice final : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
  int openVoice() override { return nextVoice_++; }
  void closeVoice(int) override {}
  void start(int, const std::shared_ptr<AudioClip>&, float, bool) override {}
  void stop(int) override {}
  void setPaused(int, bool) override {}
  void setParams(int, const VoiceParams&) override {}
  void setListenerGain(float) override {}

 private:
  int nextVoice_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> makeNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace gloam
