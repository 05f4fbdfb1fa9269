// The real backend, OpenAL Soft, on its wave-file driver: what plays ends up in a file.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "audio/synth.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"

namespace gloam::test {
namespace {

// OpenAL Soft reads its configuration once per process, so every test here shares one driver.
class WaveDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir();
    output = dir->path() / "out.wav";
    const std::filesystem::path config = dir->path() / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers = wave\nfrequency = 8000\nchannels = mono\nsample-type = int16\n[wave]\nfile = " << output.string() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  static void TearDownTestSuite() { delete dir; }

  // Peak absolute 16-bit sample of the driver's output, read from its data chunk.
  static int peak() {
    std::ifstream in(output, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos) return -1;
    int best = 0;
    for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2)
      best = std::max(best, std::abs(static_cast<int>(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)))));
    return best;
  }

  // Runs a world with the real device for about the given real time, then closes the device.
  template <class Setup>
  static void run(float seconds, Setup setup) {
    auto world = std::make_unique<World>();
    auto& audio = world->addSystem<AudioSystem>(*world, makeOpenAlDevice());
    ASSERT_STREQ(audio.device().name(), "openal");
    setup(*world);
    const auto frame = std::chrono::milliseconds(16);
    for (int i = 0; i < static_cast<int>(seconds / 0.016f); ++i) {
      world->frame(0.016f);
      std::this_thread::sleep_for(frame);
    }
    world.reset();
  }

  static inline TempDir* dir = nullptr;
  static inline std::filesystem::path output;
};

TEST_F(WaveDriver, APlayingClipReachesTheOutputFile) {
  AudioSource* played = nullptr;
  run(0.4f, [&](World& w) {
    played = w.createObject("Speaker")->addComponent<AudioSource>();
    played->clip = tone(0.3f);
    played->play();
  });
  ASSERT_TRUE(std::filesystem::exists(output));
  EXPECT_GT(std::filesystem::file_size(output), 44u);
  EXPECT_GT(peak(), 2000);
}

TEST_F(WaveDriver, AListenerVolumeOfZeroIsSilent) {
  run(0.3f, [&](World& w) {
    AudioListener::setVolume(0);
    auto* s = w.createObject("Speaker")->addComponent<AudioSource>();
    s->clip = tone(0.3f);
    s->play();
  });
  ASSERT_TRUE(std::filesystem::exists(output));
  EXPECT_LT(peak(), 50);
}

}  // namespace
}  // namespace gloam::test
