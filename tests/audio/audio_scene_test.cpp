/*
 * Checks the sound components in a headless world: nothing is heard, so the tests read state such
 * as whether a source plays, where it stands in its clip and where the listener is. The fixture
 * writes a small content folder and opens a world on it. Tests add sources, start them and step
 * time with world.frames at 1/60 s a frame, which turns clip lengths into frame counts: 0.5 s is
 * 30 frames. The last tests turn to loading, where a broken file must raise a ContentError and a
 * hand-written WAV must give exact samples.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "audio/synth.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/content_error.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// GoogleTest builds a new fixture for each test, so sources and the files a test writes into the
// content folder do not carry over to the next one.
class Sound : public ::testing::Test {
 protected:
  // Leaves the source silent, so a test can still set pitch or other fields before it calls
  // play().
  AudioSource* source(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* s = world->createObject("Speaker")->addComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  // Frames of 1/60 s until the source stops; -1 if it still plays after the limit.
  int framesUntilSilent(const AudioSource& s, int limit = 600) {
    // Looks after the frame has run, so the result counts frames played: a 0.25 s sound gives 15.
    // A source that is silent from the start gives 1, not 0.
    for (int f = 1; f <= limit; ++f) {
      world.frames(1);
      if (!s.isPlaying()) return f;
    }
    return -1;
  }
  // Must stay declared before the world: members are built in this order, and the world opens the
  // folder that content has just filled.
  SoundContent content;
  TestWorld world{content.path()};
};

TEST_F(Sound, HeadlessWorldsGetTheNullDevice) {
  ASSERT_NE(world->system<AudioSystem>(), nullptr);
  EXPECT_STREQ(world->system<AudioSystem>()->device().name(), "null");
}

TEST_F(Sound, ASourcePlaysForItsClipLengthOverPitchInRealTime) {
  struct Case {
    float pitch, timeScale;
    int frames;  // 0.5 s clip at 1/60 s frames
  };
  // Frames are 0.5 s / pitch * 60: pitch 2 gives 15 and pitch 0.5 gives 60. The last two cases
  // change only the time scale and keep 30, since sound runs in real time.
  for (Case c : {Case{1, 1, 30}, Case{2, 1, 15}, Case{0.5f, 1, 60}, Case{1, 0.000001f, 30}, Case{1, 3, 30}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
    Time::setTimeScale(c.timeScale);
    AudioSource* s = source(tone(0.5f));
    s->pitch = c.pitch;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Stops one frame short, so the two checks around the last frame pin the end exactly.
    world.frames(c.frames - 1);
    EXPECT_TRUE(s->isPlaying());
    // time() is the position in the clip, not the time elapsed: at pitch 2, 14 frames give 14 / 60
    // * 2, about 0.467 s.
    EXPECT_NEAR(s->time(), (c.frames - 1) / 60.0f * c.pitch, 1e-3f);
    world.frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
  }
}

TEST_F(Sound, LoopingSourcesWrapAndPauseHoldsThePosition) {
  AudioSource* s = source(tone(0.5f), true);
  s->play();
  // 45 frames are 0.75 s, which wraps once in the 0.5 s clip and leaves 0.25 s.
  world.frames(45);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  world.frames(30);
  EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
  s->unPause();
  // 6 frames add 0.1 s to the held 0.25 s; the 30 paused frames must add nothing.
  world.frames(6);
  EXPECT_NEAR(s->time(), 0.35f, 1e-3f);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(Sound, OneShotsPlayOverTheClipAndOverEachOther) {
  AudioSource* s = source(tone(2), true);
  s->play();
  s->playOneShot(tone(0.25f), 0.5f);
  s->playOneShot(tone(0.25f));
  // 20 frames are 0.33 s: past the end of the 0.25 s one-shots, but well inside the 2 s clip.
  world.frames(20);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(s->time(), 0.3f);  // the one-shots did not restart the clip
  s->loop = false;
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  // On a silent source a one-shot alone counts as playing, for its own length.
  s->playOneShot(tone(0.25f));
  EXPECT_EQ(framesUntilSilent(*s), 15);
  // A null clip is ignored.
  s->playOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sound, TheListenerVolumeIsGlobalAndClamped) {
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  AudioListener::setVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_FLOAT_EQ(world->system<AudioSystem>()->listenerVolume(), 0.25f);
  // Volumes outside 0 to 1 are clamped, not refused: 3 becomes 1 and -1 becomes 0.
  AudioListener::setVolume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  AudioListener::setVolume(-1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
}

TEST_F(Sound, TheListenerFollowsTheMainCamera) {
  SceneObject* camera = world->createObject("Camera");
  camera->setTag("MainCamera");
  camera->setPosition({1, 2, 3});
  world.frames(1);
  EXPECT_EQ(world->system<AudioSystem>()->listenerPosition(), Vector3(1, 2, 3));
  camera->setPosition({4, 5, 6});
  // The listener takes the camera's position during a frame, so a move shows only once one has
  // run.
  world.frames(1);
  EXPECT_EQ(world->system<AudioSystem>()->listenerPosition(), Vector3(4, 5, 6));
}

TEST_F(Sound, AClipAtAPointPlaysThroughATemporaryObjectThatGoesAway) {
  AudioSource* s = Audio::playClipAtPoint(tone(0.25f), {3, 0, 1}, 0.7f);
  ASSERT_NE(s, nullptr);
  SceneObject* holder = s->object();
  EXPECT_EQ(holder->position(), Vector3(3, 0, 1));
  EXPECT_FLOAT_EQ(s->spatialBlend, 1);
  EXPECT_FLOAT_EQ(s->volume, 0.7f);
  EXPECT_TRUE(s->isPlaying());
  // The 0.25 s clip lasts 15 frames: the holder is there after 14 and gone after one more. It is
  // looked up by name, since s and holder may no longer be valid pointers by then.
  world.frames(14);
  EXPECT_NE(world->find("One shot audio"), nullptr);
  world.frames(1);
  EXPECT_EQ(world->find("One shot audio"), nullptr);
  EXPECT_EQ(Audio::playClipAtPoint(nullptr, {}, 1), nullptr);
}

TEST_F(Sound, ContentPlacesSourcesWithClipsThatPlayOnCreation) {
  world.load(json::parse(R"({"objects": [
    {"name": "Radio", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/tone.wav", "volume": 0.5,
      "pitch": 2, "loop": false, "playOnAwake": true, "spatialBlend": 1, "minDistance": 2, "maxDistance": 20}}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/tone.wav", "playOnAwake": false}}]}
  ]})"));
  AudioSource* radio = world->find("Radio")->getComponent<AudioSource>();
  ASSERT_NE(radio->clip, nullptr);
  EXPECT_EQ(radio->clip->sampleRate, 8000);
  EXPECT_NEAR(radio->clip->length(), 0.5f, 1e-4f);
  EXPECT_TRUE(radio->isPlaying());
  EXPECT_FALSE(world->find("Quiet")->getComponent<AudioSource>()->isPlaying());
  // The 0.5 s file at pitch 2 lasts 0.25 s, or 15 frames, so the pitch from the content took
  // effect.
  EXPECT_EQ(framesUntilSilent(*radio), 15);
  // Switching the object off stops its sound; switching it on plays again.
  radio->play();
  radio->object()->setActive(false);
  EXPECT_FALSE(radio->isPlaying());
  radio->object()->setActive(true);
  EXPECT_TRUE(radio->isPlaying());
}

TEST_F(Sound, BrokenSoundFilesAreContentErrorsNamingTheFile) {
  const std::filesystem::path dir = content.path() / "sounds";
  std::ofstream(dir / "junk.wav") << "RIFF....WAVEnothing";
  std::ofstream(dir / "junk.ogg") << "OggS but not really";
  std::ofstream(dir / "tone.mp3") << "x";
  for (const char* name : {"junk.wav", "junk.ogg", "tone.mp3"}) {
    SCOPED_TRACE(name);
    try {
      AudioClip::load(dir / name);
      // Records the failure without leaving the test, so the remaining files are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(world.load(json::parse(R"({"objects": [{"name": "R", "components": [{"type": "AudioSource",
    "fields": {"clip": "sounds/missing.wav"}}]}]})")), ContentError);
}

TEST_F(Sound, WavFilesOfEveryEncodingReadBack) {
  // 8-bit unsigned and 16-bit stereo, hand-written.
  auto write = [&](const char* name, int bits, int channels, const std::vector<unsigned char>& data) {
    std::ofstream out(content.path() / "sounds" / name, std::ios::binary);
    // Writes the low n bytes of v, lowest first, as WAV wants: put(1000, 4) gives E8 03 00 00.
    auto put = [&](std::uint32_t v, int n) { for (int i = 0; i < n; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk,
    // 8 for the data chunk's header, then the data.
    put(36 + static_cast<std::uint32_t>(data.size()), 4);
    out << "WAVEfmt ";
    // Format chunk: its size, 1 for PCM, channels, rate, bytes per second, bytes per frame, bits.
    // For 16-bit stereo that is 1000 * 2 * 16 / 8 = 4000 bytes per second and 4 per frame.
    put(16, 4), put(1, 2), put(channels, 2), put(1000, 4), put(1000 * channels * bits / 8, 4), put(channels * bits / 8, 2), put(bits, 2);
    out << "data";
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  };
  write("u8.wav", 8, 1, {128, 255, 0, 128});
  write("s16.wav", 16, 2, {0x00, 0x40, 0x00, 0xC0});
  auto u8 = AudioClip::load(content.path() / "sounds/u8.wav");
  // 8-bit samples are unsigned around 128 and widen to 16 bits as (v - 128) << 8: 255 gives 32512
  // and 0 gives -32768.
  EXPECT_EQ(u8->samples, (std::vector<std::int16_t>{0, 127 << 8, -128 << 8, 0}));
  EXPECT_FLOAT_EQ(u8->length(), 0.004f);
  auto s16 = AudioClip::load(content.path() / "sounds/s16.wav");
  EXPECT_EQ(s16->channels, 2);
  // One stereo frame: the bytes 00 40 read as 0x4000 on the left, 00 C0 as 0xC000, which is
  // -0x4000, on the right.
  EXPECT_EQ(s16->samples, (std::vector<std::int16_t>{0x4000, -0x4000}));
}

}  // namespace
}  // namespace gloam::test
