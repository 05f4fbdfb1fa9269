// The walking figure of scripted scares: level to its point, then gone with its container.
#include <gtest/gtest.h>

#include "game/enemies/EnemyWalker.h"
#include "helpers_rig.h"
#include "runtime/animation/animator.h"

namespace gloam::test::helpers {
namespace {

// Walks a figure to a target point and checks its heading, its constant height, and its removal on
// arrival together with its parent object. Each case varies only the target's height and the
// speed, because neither may change the path: the height is ignored and the speed just moves the
// arrival time. A last test covers a figure with no parent and no Animator.
struct WalkCase {
  const char* name;
  float targetHeight;
  float speed;
};

class WalkerScene : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkerScene, WalksLevelToThePointAndGoesWithItsContainer) {
  const WalkCase& c = GetParam();
  TestWorld w;
  w.load({{"objects", {walker({0, 0.5, 0}, nullptr, c.speed), point("Target", {3, c.targetHeight, 4})}}});
  w->find("Group/Walker")->getComponent<EnemyWalker>()->walkSpeed = c.speed;
  SceneObject* figure = w->find("Group/Walker");
  auto* walk = figure->getComponent<EnemyWalker>();
  auto* anim = figure->getComponent<Animator>();
  // The level distance from (0, 0) to (3, 4) is 5, so speed 2 arrives after 2.5 s and speed 10
  // after 0.5 s.
  const double arrival = 5.0 / c.speed;
  w.frames(2);
  EXPECT_EQ(walk->fixedTargetPos, Vector3(3, 0.5f, 4)) << "the target at the figure's own height";
  EXPECT_EQ(anim->currentStateName(), "walk");
  EXPECT_NEAR(Vector3::angle(figure->forward(), {0.6f, 0, 0.8f}), 0, 0.1f) << "faces the point";
  while (Time::time() < arrival - 0.1) {
    w.frames(1);
    // This has to stop the test before the next line looks up the walker, which would be null once
    // the group is gone.
    ASSERT_NE(w->find("Group"), nullptr) << "gone early at " << Time::time();
    EXPECT_NEAR(w->find("Group/Walker")->position().y, 0.5f, 1e-4f) << "walks level";
  }
  // Fourteen frames from 0.1 s before the arrival end about 0.13 s after it, which leaves a little
  // room for the removal.
  w.frames(static_cast<int>(0.2 * 60) + 2);
  EXPECT_EQ(w->find("Group"), nullptr) << "the container goes with the figure";
  EXPECT_EQ(w->find("Target")->position(), Vector3(3, c.targetHeight, 4));
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerScene,
                         ::testing::Values(WalkCase{"TargetLevel", 0.5f, 2}, WalkCase{"TargetAbove", 3, 2},
                                           WalkCase{"TargetBelow", -2, 2}, WalkCase{"FasterThanTheArrivalWindow", 0.5f, 10}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// The bystander also sits at the top level, so it would show a removal that reached beyond the
// figure itself.
TEST(WalkerAlone, AFigureWithoutAContainerOrAnimationGoesByItselfAtItsPoint) {
  TestWorld w;
  w.load({{"objects",
           {{{"name", "Walker"}, {"components", {component("EnemyWalker", {{"targetTrans", "Target"}})}}},
            point("Target", {0, 0, 1}), point("Bystander", {0, 0, 0})}}});
  w.frames(40);
  EXPECT_EQ(w->find("Walker"), nullptr);
  EXPECT_NE(w->find("Bystander"), nullptr);
}

}  // namespace
}  // namespace gloam::test::helpers
