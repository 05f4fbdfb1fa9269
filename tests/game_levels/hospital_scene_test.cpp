// The hospital's visit told by its objects: the pistol at reception arms the player with two
// magazines, the fuse box in the basement takes only the fuse from Ward C and ends the visit, and
// the stairwell door slams when the player reaches the foot of the stairs.
#include <gtest/gtest.h>

#include "game/world/Gun.h"
#include "game/world/objDoor.h"
#include "game_levels/level_visit.h"
#include "support/story_scenes.h"

namespace gloam::test {
namespace {

class Hospital : public LevelVisit {
 protected:
  void SetUp() override { load("Level_3"); }
};

TEST_F(Hospital, ThePistolAtReceptionArmsThePlayerWithTwoMagazines) {
  const Gun& gun = *w_->findWithTag("Playr")->getComponentInChildren<Gun>(true);
  ASSERT_FALSE(gun._Active);
  use("Objects/Pistol");
  EXPECT_TRUE(gun._Active);
  EXPECT_EQ(gun.GetAmmo(), 16);
}

TEST_F(Hospital, TheFuseBoxTakesOnlyTheFuseFromWardCAndEndsTheVisit) {
  ASSERT_EQ(stage(), 7);
  use("Objects/FuseSocket");
  EXPECT_EQ(stage(), 7) << "without the fuse the box stays dark";
  SceneObject& fuse = object("Objects/Fuse");
  use("Objects/Fuse");
  ASSERT_TRUE(fuse.isChildOf(w_->findWithTag("Playr"))) << "the fuse went into the inventory";
  object("Objects/FuseSocket").getComponent<Interactable>()->Action();
  EXPECT_EQ(stage(), 8);
  EXPECT_EQ(missingCollaboratorLines(w_.log.lines()), std::vector<std::string>{});
}

TEST_F(Hospital, TheStairwellDoorSlamsBehindThePlayerAtTheFootOfTheStairs) {
  use("Objects/StairwellDoor");
  ASSERT_NE(object("Objects/StairwellDoor").getComponent<objDoor>()->doorStatus, 0);
  stepInto({2.3f, -3.2f, 32.5f});
  EXPECT_EQ(object("Objects/StairwellDoor").getComponent<objDoor>()->doorStatus, 0);
  EXPECT_TRUE(w_.log.contains("Event called StairSlam Activated"));
}

}  // namespace
}  // namespace gloam::test
