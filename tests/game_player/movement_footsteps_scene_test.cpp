// Footsteps: one after each stretch of travel, at random, never the same clip twice in a row.
#include <gtest/gtest.h>

#include "movement_rig.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/random.h"

namespace gloam::test::movement {
namespace {

// The step is not seen directly: a changed _LastStepIndex after a frame stands for it. This holds
// because a clip does not follow itself, so two steps in a row differ in their index.
TEST(MovementFootstepsScene, AStepPlaysOnceTheTravelExceedsTheStepDistance) {
  TestWorld w;
  w.load({{"objects", {floor(), player()}}});
  Rig p = rig(w);
  auto* source = p.object->getComponent<AudioSource>();
  w.frames(2);
  p.movement->Move({0, 1, 0});
  float travelled = 0;
  int steps = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const int before = p.footsteps->_LastStepIndex;
    const Vector3 from = p.object->position();
    w.frames(1);
    travelled += (flat(p.object->position()) - flat(from)).magnitude();
    if (p.footsteps->_LastStepIndex == before) {
      EXPECT_LE(travelled, 1.4f + 1e-3f) << "frame " << frame;
      EXPECT_NEAR(p.footsteps->stepCycleProgress, travelled, 1e-3f);
      continue;
    }
    ++steps;
    EXPECT_GT(travelled, 1.4f - 1e-3f) << "frame " << frame;
    // The overshoot is at most one frame's walk, 2.9 / 60 = 0.048. At that pace 29 frames cover
    // 1.402, just past 1.4, so 120 frames hold four steps and a rest of four frames.
    EXPECT_LT(travelled, 1.4f + 2.9f * kFrame + 1e-3f);
    // The excess is dropped, not carried into the next cycle, so the test's own sum restarts at 0
    // as well.
    EXPECT_EQ(p.footsteps->stepCycleProgress, 0);
    EXPECT_TRUE(source->isPlaying()) << "the step's clip plays once";
    travelled = 0;
  }
  // 2.9 units a second for two seconds: a step every 1.4 units and a bit.
  EXPECT_EQ(steps, 4);
}

TEST(MovementFootstepsScene, StandingStillPlaysNothing) {
  TestWorld w;
  w.load({{"objects", {floor(), player()}}});
  Rig p = rig(w);
  w.frames(180);
  EXPECT_EQ(p.footsteps->_LastStepIndex, 0);
  EXPECT_FALSE(p.object->getComponent<AudioSource>()->isPlaying());
}

TEST(MovementFootstepsScene, StepCycleNeverRepeatsAClipAndUsesAllFour) {
  TestWorld w;
  w.load({{"objects", {floor(), player()}}});
  Footsteps* f = rig(w).footsteps;
  f->AdvanceStepCycle(1.4f);
  EXPECT_EQ(f->_LastStepIndex, 0) << "reaching the distance is not passing it";
  EXPECT_FLOAT_EQ(f->stepCycleProgress, 1.4f);
  int seen[5] = {};
  // Declared outside the loop over the seeds, so the first clip after reseeding is also compared
  // with the one before it.
  int last = 0;
  for (int seed = 1; seed <= 4; ++seed) {
    Random::seed(static_cast<std::uint64_t>(seed));
    for (int i = 0; i < 100; ++i) {
      f->AdvanceStepCycle(1.5f);
      const int clip = f->_LastStepIndex;
      ASSERT_GE(clip, 1);
      ASSERT_LE(clip, 4);
      ASSERT_NE(clip, last) << "step " << i << " with seed " << seed;
      EXPECT_EQ(f->stepCycleProgress, 0);
      ++seen[clip];
      last = clip;
    }
  }
  // 400 steps over four clips would be 100 each if even; 50 leaves room for chance.
  for (int clip = 1; clip <= 4; ++clip) EXPECT_GT(seen[clip], 50) << "clip " << clip;
}

}  // namespace
}  // namespace gloam::test::movement
