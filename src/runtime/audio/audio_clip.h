#pragma once
// A sound held in memory as 16-bit samples, read from a WAV or Ogg Vorbis file of the content.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gloam {

class AudioClip {
 public:
  std::string name;
  int channels = 1;
  int sampleRate = 44100;
  // Interleaved frames.
  std::vector<std::int16_t> samples;

  int frameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Seconds at pitch 1.
  float length() const;

  // By extension (.wav, .ogg); throws ContentError naming the file and the fault.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> loadOgg(const std::filesystem::path& file);
};

// Writes 16-bit PCM; used by tools and tests that synthesise sounds.
void writeWav(const std::filesystem::path& file, const AudioClip& clip);

}  // namespace gloam
