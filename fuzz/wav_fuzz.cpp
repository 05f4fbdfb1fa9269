// WAV sounds through the sound loader: a clip or a content error.
#include "runtime/audio/audio_clip.h"
#include "runtime/core/content_error.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  try {
    AudioClip::load(fuzz::scratchFile("sound.wav", data, size));
  } catch (const ContentError&) {
  }
  return 0;
}
