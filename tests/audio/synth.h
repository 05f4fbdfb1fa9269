#pragma once
// Short synthesised sounds for the sound tests, written into a content folder of their own.
#include <cmath>
#include <filesystem>
#include <memory>

#include "runtime/audio/audio_clip.h"
#include "support/test_world.h"

namespace gloam::test {

inline std::shared_ptr<AudioClip> tone(float seconds, float hertz = 440, int rate = 8000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * kPi * hertz * static_cast<float>(i) / rate));
  return clip;
}

// A content folder with the project's settings and sounds/tone.wav (0.5 s).
class SoundContent {
 public:
  SoundContent() {
    std::filesystem::copy_file(projectContent() / "project.json", dir.path() / "project.json");
    std::filesystem::create_directories(dir.path() / "sounds");
    writeWav(dir.path() / "sounds/tone.wav", *tone(0.5f));
  }
  const std::filesystem::path& path() const { return dir.path(); }
  TempDir dir;
};

}  // namespace gloam::test
