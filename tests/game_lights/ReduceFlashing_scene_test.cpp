// Under reduce flashing no lamp's brightness turns by more than half more than three times in
// any second, checked frame by frame on the luminance of the light's colour.
#include <gtest/gtest.h>

#include <memory>

#include "game_lights/light_rig.h"
#include "runtime/core/random.h"

namespace gloam::test {
namespace {

// One lamp set-up to run with and without the setting. The name labels the test, while kind is the
// component type to add. They differ where several rows use one type, as the two BlinkBehavior
// rows do.
struct FlashCase {
  const char* name;
  const char* kind;
  json fields;
  Color color = {1, 0.8f, 0.5f, 1};
};

const FlashCase kFlashing[] = {
    {"Thunder", "Thunder", {{"timeBetween", 0}}},
    {"ThunderWindow", "ThunderWindow", {{"timeBetween", 0.1}}},
    {"Blink", "Blink", {{"timeBetween", 0.05}}},
    {"BlinkOnOff", "BlinkBehavior", {{"frequency", 0.1}}},
    {"BlinkColorChange", "BlinkBehavior", {{"currentType", "ColorChange"}, {"frequency", 0}}, Color::white()},
    {"PoliceBlinking", "PoliceBehavior", {{"blink", true}, {"timeBetween", 0.1}}, Color::red()},
    {"HorrorFlicker", "HorrorFlicker", {{"minimumValue", 0}}},
    {"Flicker", "Flicker", {{"minimumValue", 0}, {"flickerFrequency", 50}}},
    {"FlickerBehavior", "FlickerBehavior", {{"chanceToFlicker", 1}, {"frequency", 100}, {"maxFlickerTime", 0.2}}},
    {"DualColorEveryFrame", "DualColor", {{"secondsBetween", 0}, {"secondColor", {0, 0, 0, 1}}}, Color::white()},
};

// The most big turns in any one second of the run.
int mostTurnsInASecond(const LampRig& rig) {
  // Counting only from windows that begin at a turn is enough, because the fullest window can be
  // slid forward to its first turn without losing any. The window excludes its far end: turns at
  // 0, 0.4, 0.8 and 1.0 s give 3, not 4. The 1e-9 keeps two turns a full second apart from
  // counting together through rounding.
  const std::vector<double> turns = bigTurns(rig);
  int most = 0;
  for (std::size_t i = 0; i < turns.size(); ++i) {
    int n = 0;
    for (std::size_t j = i; j < turns.size() && turns[j] - turns[i] < 1.0 - 1e-9; ++j) ++n;
    most = std::max(most, n);
  }
  return most;
}

std::unique_ptr<LampRig> runLamp(const FlashCase& c, bool reduce) {
  // The same seed before each run makes a lamp that draws random numbers repeatable, and starts
  // the free and the limited run from the same sequence.
  Random::seed(11);
  auto rig = std::make_unique<LampRig>(LampOptions{c.kind, c.fields, c.color, reduce});
  rig->run(600);
  return rig;
}

class ReduceFlashing : public ::testing::TestWithParam<FlashCase> {};

TEST_P(ReduceFlashing, NoMoreThanThreeTurnsOfOverHalfInAnySecond) {
  const FlashCase& c = GetParam();
  const int freely = mostTurnsInASecond(*runLamp(c, false));
  ASSERT_GT(freely, 3) << "the lamp must flash without the setting for the check to mean anything";
  const auto limited = runLamp(c, true);
  EXPECT_LE(mostTurnsInASecond(*limited), 3);
  // 600 frames are 10 seconds, so this asks for about one turn a second. Without it a lamp frozen
  // at one brightness would pass the limit above.
  EXPECT_GE(bigTurns(*limited).size(), 10u) << "it still flashes, slowly";
}

// The suffix comes from the case's name because test names must be unique and kinds repeat.
INSTANTIATE_TEST_SUITE_P(Kinds, ReduceFlashing, ::testing::ValuesIn(kFlashing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReduceFlashingLimits, LightsWithinTheLimitShowUnchanged) {
  for (const char* kind : {"IntenseEmergency", "CalmEmergency", "Torch", "Fire"}) {
    const FlashCase c{kind, kind, json::object()};
    const auto free = runLamp(c, false), limited = runLamp(c, true);
    // Both runs share a seed and a frame count, so frames can be compared by index. The colours
    // must be exactly equal: the setting may not even slightly dim a lamp that is already within
    // the limit.
    for (std::size_t i = 0; i < free->frames().size(); ++i)
      ASSERT_TRUE(free->frames()[i].color == limited->frames()[i].color) << kind << " frame " << i;
  }
}

}  // namespace
}  // namespace gloam::test
