// The reduce-flashing limiter on its own: swings of half pass, the fourth big turn in a second is
// cut to half and comes through once a second has passed since the first.
#include <gtest/gtest.h>

#include "game/lights/FlashLimit.h"

namespace gloam {
namespace {

TEST(FlashLimit, SwingsOfHalfOrLessPassUnchanged) {
  FlashLimit limit;
  limit.reset(1);
  for (int frame = 0; frame < 120; ++frame) {
    const float wanted = frame % 2 ? 1.0f : 0.5f;
    EXPECT_FLOAT_EQ(limit.limit(wanted, frame / 60.0), wanted) << frame;
  }
}

TEST(FlashLimit, TheFourthBigTurnInASecondIsCutToHalfUntilASecondHasPassed) {
  FlashLimit limit;
  limit.reset(1);
  EXPECT_FLOAT_EQ(limit.limit(0, 0.0), 0);    // turn 1: falls from 1
  EXPECT_FLOAT_EQ(limit.limit(1, 0.1), 1);    // turn 2
  EXPECT_FLOAT_EQ(limit.limit(0, 0.2), 0);    // turn 3
  EXPECT_FLOAT_EQ(limit.limit(1, 0.3), 0.5f);  // a fourth: cut to half above the low
  EXPECT_FLOAT_EQ(limit.limit(0.2f, 0.5), 0.2f) << "within half of the low: no turn";
  EXPECT_FLOAT_EQ(limit.limit(1, 0.9), 0.5f) << "still inside the second of turn 1";
  EXPECT_FLOAT_EQ(limit.limit(1, 1.0), 1) << "a second after turn 1";
  EXPECT_FLOAT_EQ(limit.limit(0, 1.05), 0.5f) << "turns 2, 3 and 4 lie within the last second";
  EXPECT_FLOAT_EQ(limit.limit(0, 1.1), 0) << "a second after turn 2";
}

TEST(FlashLimit, ResetForgetsTheTurns) {
  FlashLimit limit;
  limit.reset(1);
  for (int i = 0; i < 3; ++i) limit.limit(i % 2 ? 1.0f : 0.0f, i * 0.1);
  limit.reset(0);
  EXPECT_FLOAT_EQ(limit.limit(1, 0.35), 1);
}

}  // namespace
}  // namespace gloam
