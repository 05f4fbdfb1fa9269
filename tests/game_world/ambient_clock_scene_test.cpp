// The alarm clock: its display runs on game time from the device's clock or a start time, and its
// alarm rings at the second given until silenced.
#include <gtest/gtest.h>

#include "game/world/AlarmClock.h"
#include "runtime/ui/text.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

// Loads an alarm clock with a bell and a text display and steps it at 60 frames to the second. The
// device's clock is pinned to 07:29:58 before each test and released afterwards, since the setting
// is static and would reach later tests. clock() builds the scene and must be called first:
// shown() and bell() look their parts up in the loaded world.
class AlarmClockScene : public ::testing::Test {
 protected:
  void SetUp() override { LocalDateTime::setNowForTesting(LocalDateTime::fromCivil(2026, 12, 24, 7, 29, 58)); }
  void TearDown() override { LocalDateTime::setNowForTesting(std::nullopt); }

  AlarmClock& clock(json fields) {
    // Called with {}, fields is a null JSON value, which operator[] turns into an object on this
    // write.
    fields["AlarmText"] = "Clock/Display";
    w.load({{"objects", {object("Clock", {source("sounds/alarm_bell.wav", false, true), component("AlarmClock", fields)},
                                {{"children", {object("Display", {component("Text")})}}})}}});
    return *w->find("Clock")->getComponent<AlarmClock>();
  }
  const std::string& shown() { return w->find("Clock/Display")->getComponent<Text>()->text; }
  const AudioSource& bell() { return *w->find("Clock")->getComponent<AudioSource>(); }

  TestWorld w;
};

TEST_F(AlarmClockScene, DisplayStartsFromTheDeviceClockAndGainsASecondEachSecond) {
  AlarmClock& c = clock({});
  w.frames(1);
  EXPECT_EQ(shown(), "07 :29") << "the first tick already adds a second";
  EXPECT_EQ(c._time, LocalDateTime::fromCivil(2026, 12, 24, 7, 29, 59));
  // One more tick takes 07:29:59 to 07:30:00; the 3600 frames after it add a full minute.
  w.frames(60);
  EXPECT_EQ(shown(), "07 :30");
  w.frames(60 * 60);
  EXPECT_EQ(c._time, LocalDateTime::fromCivil(2026, 12, 24, 7, 31, 0));
  EXPECT_FALSE(c.AlarmActive);
  EXPECT_FALSE(bell().isPlaying());
}

TEST_F(AlarmClockScene, StartTimeOneSecondBeforeTheAlarmRingsAtTheFirstTick) {
  AlarmClock& c = clock({{"StartTime", "2026-12-24 06:59:59"}, {"AlarmTime", "7:00"}, {"Format", "HH:mm:ss"}});
  w.frames(1);
  EXPECT_EQ(shown(), "07:00:00") << "the start time itself is never shown";
  EXPECT_TRUE(c.AlarmActive);
  EXPECT_TRUE(bell().isPlaying());
  w.frames(120);
  EXPECT_TRUE(bell().isPlaying()) << "rings on";
  c.SilenceAlarm();
  EXPECT_FALSE(c.AlarmActive);
  // SilenceAlarm clears the flag at once; the sound is given one frame to stop.
  w.frames(1);
  EXPECT_FALSE(bell().isPlaying());
  w.frames(120);
  EXPECT_FALSE(bell().isPlaying()) << "rings once a day of clock time";
}

TEST_F(AlarmClockScene, ActivatingTwiceDoesNotRestartTheBellAndSilencingASilentClockIsHarmless) {
  AlarmClock& c = clock({});
  w.frames(1);
  c.SilenceAlarm();
  c.ActivateAlarm();
  w.frames(30);
  const float rung = bell().time();
  c.ActivateAlarm();
  // A restart would put the bell back near 0, below the position it reached in 30 frames.
  w.frames(1);
  EXPECT_GT(bell().time(), rung) << "the bell was not started again from the beginning";
}

TEST_F(AlarmClockScene, TextsThatDoNotParseMeanTheLowestTimeAndNoAlarm) {
  AlarmClock& c = clock({{"StartTime", "yesterday"}, {"AlarmTime", "25:00"}, {"Format", "yyyy-MM-dd HH:mm:ss"}});
  w.frames(1);
  EXPECT_EQ(shown(), "0001-01-01 00:00:01");
  EXPECT_EQ(c._alarm, LocalDateTime{});
  w.frames(5 * 60);
  EXPECT_FALSE(c.AlarmActive) << "midnight of the first day is no alarm";
}

TEST_F(AlarmClockScene, ClockPausesWhileItsObjectIsOffAndFreezesWithTheGame) {
  AlarmClock& c = clock({{"StartTime", "12:00:00"}});
  w.frames(1);
  SceneObject* o = w->find("Clock");
  o->setActive(false);
  w.frames(10 * 60);
  o->setActive(true);
  // The ten seconds switched off add nothing: the clock stood at 12:00:01 and gains one tick here.
  w.frames(60);
  EXPECT_EQ(c._time, LocalDateTime::fromCivil(2026, 12, 24, 12, 0, 2));
  Time::setTimeScale(0.00001f);
  // At this scale 300 frames make 0.00005 s of game time, far short of a tick.
  w.frames(5 * 60);
  // The scale is static, so it has to be set back or it would slow the tests that follow.
  Time::setTimeScale(1);
  EXPECT_EQ(c._time, LocalDateTime::fromCivil(2026, 12, 24, 12, 0, 2));
}

}  // namespace
}  // namespace gloam::test::world
