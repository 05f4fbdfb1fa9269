// The kinds that switch, flicker, flash, fade or travel: their timing and the values they take.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/lights/FlickerBehavior.h"
#include "game/lights/Thunder.h"
#include "game/lights/ThunderWindow.h"
#include "game_lights/light_rig.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/random.h"

namespace gloam::test {
namespace {

// The fixed seed makes the count repeatable. The tolerance allows 870 to 1050 full frames of 6000,
// about three standard deviations for independent draws.
TEST(LightSwitching, FlickerShowsFullLightInSixteenFramesOfAHundred) {
  Random::seed(7);
  LampRig rig({"Flicker", {{"minimumValue", 0.3}}});
  int full = 0;
  for (const LampFrame& f : rig.run(6000)) {
    const float b = rig.brightness(f);
    ASSERT_TRUE(std::abs(b - 1) < 1e-5 || std::abs(b - 0.3f) < 1e-5) << b;
    full += b > 0.5f;
  }
  EXPECT_NEAR(full / 6000.0, 0.16, 0.015);
}

// With the minimum of 4 limited to 1, the dim and the full frames look alike, so the result
// depends on no random draw and needs no seed.
TEST(LightSwitching, FlickerLimitsItsFieldsAtStart) {
  LampRig rig({"Flicker", {{"minimumValue", 4}, {"flickerFrequency", -20}}});
  // n ≤ 0 happens for n = 0 alone; every other frame shows the minimum, limited to 1.
  for (const LampFrame& f : rig.run(200)) ASSERT_NEAR(rig.brightness(f), 1, 1e-5);
}

TEST(LightSwitching, HorrorFlickerJittersForATenthThenHoldsFullOrDim) {
  Random::seed(3);
  LampRig rig({"HorrorFlicker"});
  std::set<float> held;
  // -10 means that no held value is known yet; it lies outside the -1 to 1 a jitter can show.
  float holding = -10;
  for (const LampFrame& f : rig.run(1200)) {
    const double u = f.t - std::floor(f.t);
    const float b = rig.brightness(f);
    // The small margin puts a frame at a tenth of a second, such as the sixth, among the held ones
    // whichever way its time is rounded.
    if (u <= 0.1 - 1e-9) {
      ASSERT_GE(b, -1 - 1e-5);
      ASSERT_LE(b, 1 + 1e-5);
      holding = -10;
    } else if (holding == -10) {
      // The first frame after the jitter sets the value that the rest of this second must repeat.
      holding = b;
      // Rounded to hundredths, so that float noise does not add a second entry for the same level.
      held.insert(std::round(b * 100) / 100);
    } else {
      ASSERT_FLOAT_EQ(b, holding) << "held for the rest of the second, t " << f.t;
    }
  }
  // 1200 frames give about twenty holds, enough under this seed for both levels to turn up.
  EXPECT_EQ(held, (std::set<float>{0.6f, 1.0f}));
}

TEST(LightSwitching, FlickerBehaviorFlickersAboveItsMinimumThenStays) {
  struct Stay {
    const char* name;
    float after;
  };
  for (Stay stay : {Stay{"StayDark", 0.2f}, Stay{"StayBright", 1.0f}}) {
    LampRig rig({"FlickerBehavior",
                 {{"currentStay", stay.name}, {"chanceToFlicker", 1}, {"maxFlickerTime", 0.3}, {"minimumValue", 0.2}}});
    auto* flicker = rig.behaviour<FlickerBehavior>();
    rig.run(1);
    ASSERT_TRUE(flicker->flickering()) << "a chance of 1 starts at once";
    EXPECT_NEAR(rig.brightness(rig.frames().back()), 1, 1e-5) << "unchanged in the frame that decides";
    while (flicker->flickering()) {
      const LampFrame& f = rig.run(1).back();
      // The frame that ends the flicker already shows the stay level, so it is left to the check
      // after the loop.
      if (!flicker->flickering()) break;
      // The wave shows only where it rises above the minimum: at 0.15 s, -sin(4.2) gives 0.87,
      // while at 0.1 s, -sin(2.8) is negative and the lamp shows 0.2.
      EXPECT_NEAR(rig.brightness(f), std::max(-std::sin(f.t * 28), 0.2), 1e-4) << stay.name;
      // Also ends the loop if the flicker never stops.
      ASSERT_LT(f.t, 0.4) << "flickers at most maxFlickerTime";
    }
    EXPECT_NEAR(rig.brightness(rig.frames().back()), stay.after, 1e-5) << stay.name;
  }
}

TEST(LightSwitching, FlickerBehaviorRestrictKeepsTheGapBetweenFlickers) {
  LampRig rig({"FlickerBehavior", {{"chanceToFlicker", 1}, {"restrict", true}, {"restrictValue", 0.5}}});
  auto* flicker = rig.behaviour<FlickerBehavior>();
  // 20 frames are 0.33 s, inside the 0.5 s gap; the 15 after them reach 0.58 s, past it.
  rig.run(20);
  EXPECT_FALSE(flicker->flickering()) << "nothing during the first restrictValue seconds";
  rig.run(15);
  EXPECT_TRUE(flicker->flickering());
}

TEST(LightSwitching, BlinkBehaviorSwitchesOnOffOrBetweenColours) {
  // frequency is the number of seconds between two changes, not a rate: 0.5 gives a full cycle of
  // 1 s.
  LampRig onOff({"BlinkBehavior", {{"frequency", 0.5}, {"minimumValue", 0.1}}});
  LampRig colors({"BlinkBehavior", {{"currentType", "ColorChange"}, {"frequency", 0.5}, {"startBright", false}}});
  onOff.run(150);
  colors.run(150);
  const Color red = Color::red();
  for (std::size_t i = 0; i < 150; ++i) {
    // Both rigs ran the same number of frames from the same start, so the times of one serve for
    // the other.
    const double since = onOff.frames()[i].t - onOff.frames()[0].t;
    const double p = std::fmod(since, 1.0);
    if (std::abs(p - 0.5) < 2 * kFrameSeconds || p < 2 * kFrameSeconds || p > 1 - 2 * kFrameSeconds) continue;
    const bool firstHalf = p < 0.5;
    EXPECT_NEAR(onOff.brightness(onOff.frames()[i]), firstHalf ? 1 : 0.1, 1e-5) << since;
    // Starting dim with a minimum of 0 the light is black, not its own colour: the first change
    // shows the own colour, and from then on the colours take turns.
    const int change = static_cast<int>(since / 0.5);
    // At 0.25 s the lamp is black, at 0.75 s (change 1) it has its own colour, at 1.25 s (change
    // 2) it is red.
    const Color want = change == 0 ? colors.own * 0.0f : change % 2 == 1 ? colors.own : red;
    EXPECT_TRUE(colors.frames()[i].color == want) << since << " " << colors.frames()[i].color;
  }
}

TEST(LightSwitching, PoliceSwapsColoursAndHopsAlongItsLocalX) {
  LampRig rig({"PoliceBehavior", json::object(), Color::red()});
  const auto& frames = rig.run(200);
  int swaps = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    // Colour and place must change in the same frame: red belongs to the lamp's own place, blue to
    // one unit along x.
    if (frames[i].color == frames[i - 1].color) {
      EXPECT_TRUE(frames[i].position == frames[i - 1].position);
      continue;
    }
    ++swaps;
    const bool blue = frames[i].color == Color::blue();
    EXPECT_TRUE(blue || frames[i].color == Color::red());
    EXPECT_TRUE(frames[i].position == (blue ? Vector3(1, 2, 0) : Vector3(0, 2, 0))) << frames[i].position;
  }
  // The swaps come near 0.7, 1.4, 2.1 and 2.8 s; a fifth would need 3.5 s.
  EXPECT_EQ(swaps, 4) << "every 0.7 s over 3.3 s";
}

TEST(LightSwitching, PoliceBlinkPulsesTheColourItShows) {
  // A timeBetween far beyond the 60 frames keeps the lamp red, so the red channel alone carries
  // the pulse, between 0.4 and 1.
  LampRig rig({"PoliceBehavior", {{"blink", true}, {"timeBetween", 100}}, Color::red()});
  for (const LampFrame& f : rig.run(60)) EXPECT_NEAR(f.color.r, 0.7 - 0.3 * std::sin(f.t * 45), 1e-4);
}

TEST(LightSwitching, ThunderIsDarkThenFlashesForFourTenthsAndClaps) {
  Random::seed(5);
  auto clap = std::make_shared<AudioClip>();
  // Silent, but long enough to be still playing when the loop ends at 2.5 s, about 1.1 s after the
  // flash.
  clap->samples.assign(44100 * 10, 0);
  LampRig rig({"Thunder", {{"timeBetween", 1}}});
  auto* thunder = rig.behaviour<Thunder>();
  thunder->sound = clap;
  double flashFrom = -1, flashTo = -1;
  for (int i = 0; i < 150; ++i) {
    const LampFrame& f = rig.run(1).back();
    if (thunder->flashing()) {
      if (flashFrom < 0) flashFrom = f.t;
      // The sine is only an upper bound for the flash, not its exact value.
      EXPECT_LE(std::abs(rig.brightness(f)), std::abs(std::sin(8 * f.t)) + 1e-4);
    } else {
      // The first dark frame after the flash marks its end; later ones leave the mark alone.
      if (flashFrom >= 0 && flashTo < 0) flashTo = f.t;
      EXPECT_NEAR(rig.brightness(f), 0, 1e-6) << "dark between flashes, t " << f.t;
    }
  }
  EXPECT_NEAR(flashFrom, 1, kFrameSeconds + 1e-9);
  EXPECT_NEAR(flashTo - flashFrom, 0.4, kFrameSeconds + 1e-9);
  auto* source = rig.w->find("Lamp")->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr) << "a sound brings its own audio source";
  EXPECT_TRUE(source->isPlaying()) << "the clap sounds as the flash ends";
}

TEST(LightSwitching, AThunderInALevelThatStartsLateFlashesAtOnce) {
  LampRig rig({"ThunderWindow", {{"timeBetween", 2}}});
  // The wait is measured against the game time, not the level's own start: 30 is already past
  // timeBetween, so the first frame flashes.
  rig.w->clock().time = 30;
  rig.run(1);
  auto* thunder = rig.behaviour<ThunderWindow>();
  EXPECT_TRUE(thunder->flashing());
  const int rate = thunder->pulseRate();
  EXPECT_TRUE(rate == 3 || rate == 6 || rate == 9) << rate;
  // The sine is not cut at 0, so the brightness may go negative during a flash.
  for (const LampFrame& f : rig.run(20)) EXPECT_NEAR(rig.brightness(f), std::sin(3.14159265358979 * rate * f.t), 1e-3);
  // The flash still runs at frame 21 (0.35 s) and must be over by frame 31 (0.52 s).
  rig.run(10);
  EXPECT_FALSE(thunder->flashing());
  EXPECT_NEAR(rig.brightness(rig.frames().back()), 0, 1e-6);
}

// At the lamp's own height and four units along x, so a travelling lamp changes only its x.
json target() { return {{"name", "Target"}, {"position", {4, 2, 0}}}; }

TEST(LightSwitching, DualColorFadesBackAndForthAndTheSimpleOneJumpsBack) {
  // The way from red to green makes the green channel the progress of the fade; half a second is
  // 30 frames.
  LampRig both({"DualColor", {{"secondsBetween", 0.5}}, Color::red()});
  LampRig simple({"DualColorSimple", {{"secondsBetween", 0.5}}, Color::red()});
  both.run(90);
  simple.run(90);
  // Frame 15 of 30 in the first half cycle, then frame 15 of the way back.
  EXPECT_NEAR(both.frames()[14].color.g, 0.5, 1e-3);
  EXPECT_NEAR(both.frames()[28].color.g, 29 / 30.0, 1e-3);
  EXPECT_NEAR(both.frames()[44].color.g, 0.5, 1e-3);
  EXPECT_NEAR(both.frames()[58].color.g, 1 / 30.0, 1e-3);
  EXPECT_NEAR(simple.frames()[44].color.g, 0.5, 1e-3);
  // Frame 45 reads 0.5 on the way back and on a fresh start alike, so this frame is what tells the
  // two kinds apart.
  EXPECT_NEAR(simple.frames()[29].color.g, 0, 1e-3) << "jumps back to its own colour";
}

TEST(LightSwitching, ZeroSecondsBetweenSwapsTheEndsEveryFrameOrStays) {
  LampRig dual({"DualColor", {{"secondsBetween", -1}}, Color::red()});
  LampRig simple({"DualColorSimple", {{"secondsBetween", 0}}, Color::red()});
  LampRig move({"MoveBetween", {{"secondsBetween", 0}, {"targetLocation", "Target"}}, Color::red(), false, {target()}});
  LampRig oneWay({"MoveOneWay", {{"secondsBetween", 0}, {"targetLocation", "Target"}}, Color::red(), false, {target()}});
  for (LampRig* r : {&dual, &simple, &move, &oneWay}) r->run(4);
  for (int i = 0; i < 4; ++i) {
    // The kinds that go back and forth reach the far end in the first frame and return in the
    // next; the one-way kinds stay at their start.
    const bool second = i % 2 == 0;
    EXPECT_TRUE(dual.frames()[i].color == (second ? Color::green() : Color::red())) << i;
    EXPECT_TRUE(simple.frames()[i].color == Color::red()) << i;
    EXPECT_TRUE(move.frames()[i].position == (second ? Vector3(4, 2, 0) : Vector3(0, 2, 0))) << i;
    EXPECT_TRUE(oneWay.frames()[i].position == Vector3(0, 2, 0)) << i;
  }
}

TEST(LightSwitching, MoveBetweenTravelsToItsTargetAndBack) {
  LampRig rig({"MoveBetween", {{"targetLocation", "Target"}}, Color::red(), false, {target()}});
  const auto& frames = rig.run(120);
  // The default trip takes 60 frames for 4 units, so 30 frames make 2.
  EXPECT_NEAR(frames[29].position.x, 2, 1e-3);
  // The step is summed per frame in floats, so the far end may come a frame late.
  EXPECT_NEAR(frames[58].position.x, 4 * 59 / 60.0, 1e-3);
  // One step of 4 / 60 is allowed, since a late turn delays the whole way back.
  EXPECT_NEAR(frames[89].position.x, 2, 4 / 60.0 + 1e-3) << "on the way back";
  EXPECT_LT(frames[119].position.x, 4 / 60.0 + 1e-3);
}

TEST(LightSwitching, WithoutATargetOrALightTheyLogAndGoOn) {
  LampRig move({"MoveOneWay"});
  move.run(30);
  EXPECT_TRUE(move.w.log.contains("ERROR: targetLocation was null, MoveOneWay"));
  // Half of the default second takes the lamp from a height of 2 halfway to 0.
  EXPECT_NEAR(move.frames().back().position.y, 1, 1e-3) << "toward the zero vector";

  TestWorld w;
  // The object has no light, so both kinds must get through ten frames with nothing to drive.
  const json bare = {{"name", "Bare"}, {"components", json::array({{{"type", "Torch"}}, {{"type", "Thunder"}}})}};
  w.load({{"objects", json::array({bare})}});
  w.frames(10);
  EXPECT_TRUE(w.log.contains("ERROR:"));
}

}  // namespace
}  // namespace gloam::test
