// The ambient sounds: the gong's strokes, the random noises' pauses, the delayed start of a loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/AudioLatencyStart.h"
#include "runtime/core/random.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

// Runs small scenes built from inline JSON in a simulated world and checks when an AudioSource
// begins to play. The tests load their objects, step the world by frames and compare the start
// times that `starts` gathers, or that they poll from isPlaying, with the configured seconds plus
// a few frames of slack. Random and the time scale are set through static calls, so tests that
// draw random values seed before loading, and the gong test puts the time scale back.
TEST(AmbientSoundsScene, GongStrikesItsAmountFourSecondsApartAfterEachInterval) {
  TestWorld w;
  w.load({{"objects",
           {object("Gong", {source("sounds/gong.wav"), component("AutoGong", {{"_Timer", 10}, {"_GongAmount", 3}})})}}});
  const auto& s = *w->find("Gong")->getComponent<AudioSource>();
  const std::vector<double> at = starts(w, s, 45);
  // Three strokes 4 s apart from 10 s give 10, 14 and 18. The next round waits 4 s more after the
  // last stroke and then the full 10 s, so it begins at 18 + 4 + 10 = 32. A third round would
  // begin at 54, past the 45 s watched.
  const double expected[] = {10, 14, 18, 32, 36, 40};
  ASSERT_EQ(at.size(), std::size(expected));
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_GE(at[i], expected[i]) << "stroke " << i;
    EXPECT_LE(at[i], expected[i] + 4 * kFrame) << "stroke " << i;
  }
}

TEST(AmbientSoundsScene, GongFreezesWithTheGameAndStopsWithItsObject) {
  TestWorld w;
  w.load({{"objects", {object("Gong", {source("sounds/gong.wav"), component("AutoGong", {{"_Timer", 2}})})}}});
  SceneObject* gong = w->find("Gong");
  const auto& s = *gong->getComponent<AudioSource>();
  // The scale is tiny but not zero: 300 frames are 5 s of real time yet only 0.00005 s of game
  // time, far short of the 2 s timer.
  Time::setTimeScale(0.00001f);
  w.frames(300);
  EXPECT_FALSE(s.isPlaying()) << "a menu's time scale holds the gong";
  Time::setTimeScale(1);
  gong->setActive(false);
  // Three seconds at full speed outlast the 2 s timer, so strokes still running on the inactive
  // object would have come due here.
  w.frames(180);
  gong->setActive(true);
  EXPECT_TRUE(starts(w, s, Time::time() + 10).empty()) << "switching off ended the strokes";
}

TEST(AmbientSoundsScene, NoisePlaysTheGivenPauseAfterThePreviousNoiseEnded) {
  TestWorld w;
  Random::seed(7);
  // All six slots hold a clip, so whichever is picked can be heard, and equal bounds make the
  // pause 5 s whatever is drawn.
  json clips = {{"_SFX1", "sounds/creak.wav"}, {"_SFX2", "sounds/knock.wav"}, {"_SFX3", "sounds/drip.wav"},
                {"_SFX4", "sounds/creak.wav"}, {"_SFX5", "sounds/knock.wav"}, {"_SFX6", "sounds/drip.wav"},
                {"minSec", 5}, {"maxSec", 5}};
  w.load({{"objects", {object("Noises", {source(nullptr), component("RandomSFX", clips)})}}});
  const auto& s = *w->find("Noises")->getComponent<AudioSource>();
  // Zero stands for the scene's start, so the first noise is held to the same 5 s rule as the
  // later ones.
  double endedAt = 0;
  bool was = false;
  int noises = 0;
  while (noises < 4) {
    w.frames(1);
    const bool now = s.isPlaying();
    if (now && !was) {
      // Five seconds after the end (or the start), plus the frame that saw the end and one more.
      EXPECT_GE(Time::time(), endedAt + 5) << "noise " << noises;
      EXPECT_LE(Time::time(), endedAt + 5 + 3 * kFrame) << "noise " << noises;
      ++noises;
    }
    if (!now && was) endedAt = Time::time();
    was = now;
    // Ends the test if no noise comes; without it the loop would never finish.
    ASSERT_LT(Time::time(), 60) << "the noises stopped coming";
  }
}

TEST(AmbientSoundsScene, NoiseWithoutASourceLogsAndAnEmptyClipSlotIsSilent) {
  TestWorld w;
  w.load({{"objects",
           {object("Mute", {component("RandomSFX", {{"minSec", 1}, {"maxSec", 1}})}),
            object("Empty", {source(nullptr), component("RandomSFX", {{"minSec", 1}, {"maxSec", 1}})})}}});
  // Ten seconds hold several rounds of the one-second pause, so the empty slots have been drawn by
  // the time the source is checked.
  w.frames(600);
  EXPECT_TRUE(w.log.contains("Audio Source missing from RandomSFX"));
  EXPECT_FALSE(w->find("Empty")->getComponent<AudioSource>()->isPlaying());
}

TEST(AmbientSoundsScene, DelayedStartUndoesThePlayAtSceneStartAndPlaysAfterTheWait) {
  TestWorld w;
  w.load({{"objects",
           {object("Hum", {source("sounds/hum.wav", true, true),
                           component("AudioLatencyStart", {{"_waitSec", 2}, {"_randomTime", false}})})}}});
  const auto& s = *w->find("Hum")->getComponent<AudioSource>();
  w.frames(1);
  EXPECT_FALSE(s.isPlaying());
  const std::vector<double> at = starts(w, s, 5);
  // Exactly one start: the source must not be started again once the wait is over.
  ASSERT_EQ(at.size(), 1u);
  EXPECT_GE(at[0], 2);
  EXPECT_LE(at[0], 2 + 3 * kFrame);
}

TEST(AmbientSoundsScene, RandomDelaysStayWithinTheWaitAndDiffer) {
  TestWorld w;
  Random::seed(3);
  constexpr int kSources = 8;
  json objects = json::array();
  for (int i = 0; i < kSources; ++i)
    objects.push_back(object("Hum" + std::to_string(i),
                             {source("sounds/hum.wav", true, true), component("AudioLatencyStart", {{"_waitSec", 3}})}));
  w.load({{"objects", objects}});
  std::vector<const AudioSource*> sources;
  for (int i = 0; i < kSources; ++i) sources.push_back(w->find("Hum" + std::to_string(i))->getComponent<AudioSource>());
  std::vector<int> startedFrame(kSources, -1);
  // The 3 s wait is 180 frames, with three more as slack. A source that has not started by then
  // keeps its -1 and fails the check below.
  for (int frame = 1; frame <= 3 * 60 + 3; ++frame) {
    w.frames(1);
    for (int i = 0; i < kSources; ++i)
      if (startedFrame[i] < 0 && sources[i]->isPlaying()) startedFrame[i] = frame;
  }
  for (int i = 0; i < kSources; ++i) EXPECT_GT(startedFrame[i], 0) << "source " << i << " within the wait";
  // std::unique drops only equal neighbours, so the frames must be sorted first. The distance is
  // then the number of distinct start frames, and at least 5 of the 8 must differ.
  std::sort(startedFrame.begin(), startedFrame.end());
  EXPECT_GT(std::unique(startedFrame.begin(), startedFrame.end()) - startedFrame.begin(), kSources / 2)
      << "the sources do not start in step";
}

TEST(AmbientSoundsScene, DelayedStartWithoutASourceLogsAndRemovesItself) {
  TestWorld w;
  w.load({{"objects", {object("Silent", {component("AudioLatencyStart")})}}});
  w.frames(2);
  EXPECT_TRUE(w.log.contains("Audio Source missing on Silent"));
  // Only the component goes; the object itself must still be found here.
  EXPECT_EQ(w->find("Silent")->getComponent<AudioLatencyStart>(), nullptr);
}

}  // namespace
}  // namespace gloam::test::world
