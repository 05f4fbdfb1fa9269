// The figure's head: a fixed turn a frame towards the player, half that back to a lowered rest.
#include <gtest/gtest.h>

#include "game/enemies/ZombieAnimated_Head.h"
#include "helpers_rig.h"

namespace gloam::test::helpers {
namespace {

// Drives a head that turns towards the player at a fixed rate, returns at half that rate to a
// lowered rest, and reacts to the player crossing a trigger volume. load() must come first in each
// test, since head and look are null until it fills them.
class HeadScene : public ::testing::Test {
 protected:
  void load(json playerPosition) {
    w.load({{"objects", {zombie(), player(std::move(playerPosition))}}});
    head = w->find("Zombie/Torso/Head");
    look = head->getComponent<ZombieAnimated_Head>();
  }
  // Taking 0.5 off the head's height aims above the player's origin: with both at height 1.6 and 8
  // apart, the direction is (8, 0.5, 0).
  Quaternion towardsPlayer() {
    return Quaternion::lookRotation(w.world().find("Player")->position() - (head->position() - Vector3(0, 0.5f, 0)));
  }

  TestWorld w;
  SceneObject* head = nullptr;
  ZombieAnimated_Head* look = nullptr;
};

TEST_F(HeadScene, TurnsAtMostTheStepTimesItsSpeedEachFrameAndReachesThePlayer) {
  load({8, 1.6, 0});
  w.frames(1);
  look->FollowPlayer();
  const Quaternion target = towardsPlayer();
  for (int frame = 0; frame < 60; ++frame) {
    const Quaternion before = head->rotation();
    w.frames(1);
    const float turned = Quaternion::angle(before, head->rotation());
    // That is 0.72 degrees; scaling by the 1/60 s frame would give 0.6 and fail. Sixty frames
    // cover about 43 degrees, so the target stays ahead and no turn is cut short.
    EXPECT_NEAR(turned, 0.02f * 36, 0.01f) << "frame " << frame;
    EXPECT_LT(Quaternion::angle(head->rotation(), target), Quaternion::angle(before, target));
  }
  w.frames(150);
  EXPECT_LT(Quaternion::angle(head->rotation(), target), 0.05f) << "about 100 degrees away, at 0.72 a frame";
}

TEST_F(HeadScene, StoppingTurnsBackToTheLoweredRestNotToTheStartPose) {
  load({0, 1.6, 6});
  w.frames(1);
  const Quaternion start = head->rotation();
  const Quaternion rest = Quaternion::lookRotation(Vector3(0, -0.8f, 1));
  EXPECT_LT(Quaternion::angle(look->_LookIdleRotation, rest), 0.01f);
  look->FollowPlayer();
  w.frames(10);
  look->StopFollow();
  const Quaternion before = head->rotation();
  w.frames(1);
  EXPECT_NEAR(Quaternion::angle(before, head->rotation()), 0.02f * 36 * 0.5f, 0.01f) << "half the speed back";
  // At 0.36 degrees a frame this allows 72, more than the 38.7 down to the rest plus the roughly 5
  // the head had risen towards the player.
  w.frames(200);
  EXPECT_LT(Quaternion::angle(head->rotation(), rest), 0.01f);
  EXPECT_GT(Quaternion::angle(head->rotation(), start), 38) << "lowered by the rest pose's 38.7 degrees";
}

TEST_F(HeadScene, EnteringTheTriggerFollowsAndLeavingItStops) {
  load({10, 1, 0});
  w.frames(2);
  SceneObject* p = w->find("Player");
  EXPECT_FALSE(look->LookAtPlayer);
  // The box reaches 2 units from the figure, so x = 1 is inside it and x = 10 is well clear.
  p->setPosition({1, 1, 0});
  w.frames(3);
  EXPECT_TRUE(look->LookAtPlayer) << "inside the volume";
  p->setPosition({10, 1, 0});
  w.frames(3);
  EXPECT_FALSE(look->LookAtPlayer) << "out of it";
}

TEST(HeadWithoutPlayer, LogsAndRemovesItself) {
  TestWorld w;
  w.load({{"objects", {zombie()}}});
  w.frames(2);
  EXPECT_TRUE(w.log.contains("Cant Grab Player on Zombie_Lookatplayer"));
  EXPECT_EQ(w->find("Zombie/Torso/Head")->getComponent<ZombieAnimated_Head>(), nullptr);
}

}  // namespace
}  // namespace gloam::test::helpers
