// The brightness kinds: each frame the lamp shows its own colour times the kind's factor of the
// game time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "game_lights/light_rig.h"

namespace gloam::test {
namespace {

constexpr double kPiD = 3.14159265358979323846;
// Floor rather than truncation keeps the result in [0, 1), for negative times too.
double fraction(double t) { return t - std::floor(t); }
// Whether a time since the start lies inside [from, to) of a repeating period, away from its ends
// by more than two frames (the frame that ends a phase may fall either side).
bool inside(double sinceStart, double period, double from, double to) {
  const double p = std::fmod(sinceStart, period);
  // Both ends are strict, so two neighbouring phases cannot claim the same frame. For a phase [0,
  // 1) at 60 frames a second, a frame 0.02 s after the switch is left out and one at 0.5 s is
  // kept.
  return p > from + 2 * kFrameSeconds && p < to - 2 * kFrameSeconds;
}

// The factor the lamp must show at time t (t0: its first frame), or none where either is right.
using Factor = std::function<std::optional<double>(double t, double t0)>;

// The sine runs on the game time t, the choice of phase on the time since t0, so a switch changes
// level and depth without restarting the wave. With calm 2 and intense 1, a frame 2.5 s after t0
// is in the intense phase: 0.93 less 0.07 times the sine, between 0.86 and 1.
std::optional<double> phasedFire(double t, double t0, double calm, double intense, double calmLevel,
                                 double calmDepth, double intenseLevel, double intenseDepth) {
  const double s = std::sin(8 * kPiD * t - 1.5);
  if (inside(t - t0, calm + intense, 0, calm)) return calmLevel - calmDepth * s;
  if (inside(t - t0, calm + intense, calm, calm + intense)) return intenseLevel - intenseDepth * s;
  return std::nullopt;
}

struct FormulaCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold no spaces or
  // punctuation.
  const char* name;
  const char* kind;
  json fields;
  // A lambda that returns a plain number converts to a filled optional, so kinds without phases
  // have every frame checked.
  Factor factor;
};

// The limits show in the expected numbers: fire times of 0 and -4 act as 1, fireIntensity 5 acts
// as 0.1 and frequency 9 as 1. FireBehavior's intensity is both the wave's depth and its centre's
// distance below full light, so its peak stays at 1.
const FormulaCase kCases[] = {
    {"Torch", "Torch", json::object(), [](double t, double) { return 0.95 - 0.05 * std::sin(8 * kPiD * t); }},
    {"Candle", "Candle", json::object(), [](double t, double) { return 0.96 - 0.04 * std::sin(kPiD * t); }},
    {"CalmEmergency", "CalmEmergency", json::object(),
     [](double t, double) { return 0.7 - 0.3 * std::sin(kPiD * fraction(t)); }},
    {"IntenseEmergency", "IntenseEmergency", json::object(),
     [](double t, double) { return 1 - std::sin(kPiD * fraction(t)); }},
    {"FireCalmThenIntense", "Fire", {{"calmTime", 2}, {"intenseTime", 1}},
     [](double t, double t0) { return phasedFire(t, t0, 2, 1, 0.97, 0.03, 0.93, 0.07); }},
    {"FireNonPositiveTimesBecomeOne", "Fire", {{"calmTime", 0}, {"intenseTime", -4}},
     [](double t, double t0) { return phasedFire(t, t0, 1, 1, 0.97, 0.03, 0.93, 0.07); }},
    {"VolatileFire", "VolatileFire", json::object(),
     [](double t, double t0) { return phasedFire(t, t0, 5, 3, 0.95, 0.05, 0.92, 0.08); }},
    {"BlinkDefaultsAlternateEverySecond", "Blink", json::object(),
     [](double t, double t0) -> std::optional<double> {
       if (inside(t - t0, 2, 0, 1)) return 1;
       if (inside(t - t0, 2, 1, 2)) return 0;
       return std::nullopt;
     }},
    {"BlinkStartingDim", "Blink", {{"startBright", false}, {"minimumValue", 0.25}, {"timeBetween", 0.5}},
     [](double t, double t0) -> std::optional<double> {
       if (inside(t - t0, 1, 0, 0.5)) return 0.25;
       if (inside(t - t0, 1, 0.5, 1)) return 1;
       return std::nullopt;
     }},
    {"FireBehaviorDefaults", "FireBehavior", json::object(),
     [](double t, double) { return 0.99 - 0.01 * std::sin(8 * kPiD * t * 0.01 - 1.5); }},
    {"FireBehaviorClampsItsFields", "FireBehavior", {{"fireIntensity", 5}, {"frequency", 9}},
     [](double t, double) { return 0.9 - 0.1 * std::sin(8 * kPiD * t - 1.5); }},
    {"FireBehaviorAlternatesItsModes", "FireBehavior",
     {{"dualMode", true}, {"dualFireIntensity", 0.3}, {"dualFrequency", 0.5}, {"mode1Time", 1}, {"mode2Time", 0.5}},
     [](double t, double t0) -> std::optional<double> {
       if (inside(t - t0, 1.5, 0, 1)) return 0.99 - 0.01 * std::sin(8 * kPiD * t * 0.01 - 1.5);
       // dualFireIntensity keeps its 0.3, although fireIntensity is held to 0.1 in the case above.
       if (inside(t - t0, 1.5, 1, 1.5)) return 0.7 - 0.3 * std::sin(8 * kPiD * t * 0.5 - 1.5);
       return std::nullopt;
     }},
};

class LightFormula : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(LightFormula, EveryFrameShowsTheOwnColourTimesTheFactor) {
  const FormulaCase& c = GetParam();
  LampRig rig({c.kind, c.fields});
  // Ten seconds, enough for one whole cycle of the longest case, VolatileFire's 5 + 3 s.
  const auto& frames = rig.run(600);
  const double t0 = frames.front().t;
  int checked = 0;
  for (const LampFrame& f : frames) {
    const std::optional<double> factor = c.factor(f.t, t0);
    if (!factor) continue;
    ++checked;
    // The factor scales alpha along with the colour channels.
    const Color want = rig.own * static_cast<float>(*factor);
    ASSERT_NEAR(f.color.r, want.r, 1e-4) << "t " << f.t;
    ASSERT_NEAR(f.color.g, want.g, 1e-4) << "t " << f.t;
    ASSERT_NEAR(f.color.b, want.b, 1e-4) << "t " << f.t;
    ASSERT_NEAR(f.color.a, want.a, 1e-4) << "t " << f.t;
  }
  // Keeps a case from passing because its factor left out nearly every frame. The half-second
  // phases of BlinkStartingDim lose the most, about 5 frames in 30, which still leaves some 500 of
  // the 600.
  EXPECT_GT(checked, 450);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LightFormula, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LightFormulas, ATorchAtASixteenthOfASecondShowsNineTenthsOfItsColour) {
  // 8πt = π/2 at t = 1/16: the frame's time is set so that the torch reads it.
  LampRig rig({"Torch"});
  // The clock moves on before the lamp reads it, so it is set one frame early.
  rig.w->clock().time = 1.0 / 16 - kFrameSeconds;
  const LampFrame& f = rig.run(1).back();
  ASSERT_NEAR(f.t, 1.0 / 16, 1e-9);
  // The factor is 0.95 - 0.05 = 0.9, and the rig's default colour is (1, 0.8, 0.5, 1): green gives
  // 0.8 * 0.9 = 0.72.
  EXPECT_NEAR(f.color.r, 0.9, 1e-5);
  EXPECT_NEAR(f.color.g, 0.72, 1e-5);
  EXPECT_NEAR(f.color.b, 0.45, 1e-5);
  EXPECT_NEAR(f.color.a, 0.9, 1e-5);
}

TEST(LightFormulas, ANegativeFactorGivesANegativeColour) {
  LampRig rig({"IntenseEmergency", json::object(), Color(1, 1, 1, 1)});
  rig.w->clock().time = 1.5 - kFrameSeconds;
  const LampFrame& f = rig.run(1).back();
  EXPECT_NEAR(f.color.r, 0, 1e-5) << "dark at every half second";
  // Rounding to either side of 2.0 does no harm: the fraction jumps from 1 to 0 there, but the
  // sine is 0 at both.
  rig.w->clock().time = 2.0 - kFrameSeconds;
  EXPECT_NEAR(rig.run(1).back().color.r, 1, 1e-5) << "full at every whole second";
}

}  // namespace
}  // namespace gloam::test
