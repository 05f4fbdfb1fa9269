// Ogg Vorbis sounds decode to the samples that were encoded, and bad sound files are content
// errors within the length their header claims, never a crash or gigabytes.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>

#include "audio/synth.h"
#include "support/bad_file.h"

extern char** environ;

namespace gloam::test {
namespace {

// Encodes with Debian's oggenc, as an author would.
void encodeOgg(const std::filesystem::path& wav, const std::filesystem::path& ogg) {
  std::string in = wav.string(), out = ogg.string();
  char program[] = "oggenc", quiet[] = "-Q", output[] = "-o";
  char* argv[] = {program, quiet, output, out.data(), in.data(), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawnp(&pid, program, nullptr, nullptr, argv, environ), 0) << "oggenc (vorbis-tools) is missing";
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// How much of `decoded` follows `original`: 1 for the same wave.
double likeness(const AudioClip& original, const AudioClip& decoded, int channel) {
  double both = 0, a = 0, b = 0;
  for (int f = 0; f < original.frameCount(); ++f) {
    const double x = original.samples[static_cast<std::size_t>(f * original.channels + channel)];
    const double y = decoded.samples[static_cast<std::size_t>(f * decoded.channels + channel)];
    both += x * y;
    a += x * x;
    b += y * y;
  }
  return a > 0 && b > 0 ? both / std::sqrt(a * b) : 0;
}

TEST(OggFiles, DecodeToTheEncodedSamplesInEachChannel) {
  TempDir dir;
  // Left: a 440 Hz tone; right: 660 Hz, so a swapped or mixed channel shows.
  AudioClip stereo;
  stereo.channels = 2;
  stereo.sampleRate = 22050;
  const auto left = tone(0.5f, 440, 22050), right = tone(0.5f, 660, 22050);
  for (std::size_t i = 0; i < left->samples.size(); ++i) {
    stereo.samples.push_back(left->samples[i]);
    stereo.samples.push_back(right->samples[i]);
  }
  for (const AudioClip* clip : std::initializer_list<const AudioClip*>{left.get(), &stereo}) {
    SCOPED_TRACE(clip->channels == 1 ? "mono" : "stereo");
    writeWav(dir.path() / "in.wav", *clip);
    encodeOgg(dir.path() / "in.wav", dir.path() / "Tone.ogg");
    auto decoded = AudioClip::load(dir.path() / "Tone.ogg");
    EXPECT_EQ(decoded->name, "Tone");
    EXPECT_EQ(decoded->channels, clip->channels);
    EXPECT_EQ(decoded->sampleRate, 22050);
    EXPECT_EQ(decoded->frameCount(), clip->frameCount());
    EXPECT_FLOAT_EQ(decoded->length(), 0.5f);
    for (int c = 0; c < clip->channels; ++c) EXPECT_GT(likeness(*clip, *decoded, c), 0.98) << "channel " << c;
  }
}

class BadSoundFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSoundFiles, AreContentErrorsNamingTheFile) {
  expectRejected([](const std::filesystem::path& file) { AudioClip::load(file); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Regressions, BadSoundFiles,
                         ::testing::Values(BadFile{"ogg/length_beyond_cap.ogg", "", "the sound lasts 660 s; sounds may hold at most 600 s"},
                                           BadFile{"ogg/headers_cut_short.ogg", "", "not a readable Ogg Vorbis stream"},
                                           BadFile{"ogg/empty.ogg", "", "not a readable Ogg Vorbis stream"}),
                         badFileName);

}  // namespace
}  // namespace gloam::test
