// The house's six visits told by its objects: each visit brings out its own goal and nothing of
// another's, the doors that a visit's stage unlocks stay shut before it, the study and the cellar
// open only with their keys, Mira's door slams behind the player, the lamps die one by one on the
// way to the mirror, and the last visit opens the front door onto the garden gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/objDoor.h"
#include "game_levels/level_visit.h"
#include "support/story_scenes.h"

namespace gloam::test {
namespace {

constexpr float kUpper = 3.2f;

class House : public LevelVisit {
 protected:
  // The house at a visit, as the stage after the previous one hands it on; the player stands at
  // the start, inside the visit's first trigger.
  void visit(int stage) {
    w_->loadSceneNow("Level_1");
    w_->findComponent<Management>()->Stage = stage;
    w_.frames(10);
  }
  // An object by its path from a root, switched on or not (visits switch their objects on).
  SceneObject& any(std::string_view root, std::string_view path) {
    for (const auto& r : w_->roots())
      if (r->name == root)
        if (SceneObject* o = r->findChild(path)) return *o;
    ADD_FAILURE() << root << "/" << path;
    return *w_->roots().front();
  }
  SceneObject& item(std::string_view name) { return any("Objects", name); }
  int doorStatus(std::string_view door) { return item(door).getComponent<objDoor>()->doorStatus; }
  bool lit(std::string_view lamp) { return any("Lamps", lamp).activeInScene(); }
};

TEST_F(House, TheStudyOpensOnlyWithTheKeyFromTheKitchenTableAndTheLetterEndsTheFirstVisit) {
  visit(1);
  use("Objects/StudyDoor", 60);
  EXPECT_EQ(doorStatus("StudyDoor"), 0) << "locked without the key";
  SceneObject& key = object("Objects/Study key");
  use("Objects/Study key");
  EXPECT_TRUE(key.isChildOf(w_->findWithTag("Playr"))) << "the key went into the inventory";
  use("Objects/StudyDoor", 60);
  EXPECT_NE(doorStatus("StudyDoor"), 0);
  use("Objects/Letter", 2);
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(missingCollaboratorLines(w_.log.lines()), std::vector<std::string>{});
}

TEST_F(House, TheCellarOpensWithTheKeyThatLiesOnTheHallChestAtTheThirdVisit) {
  visit(1);
  EXPECT_FALSE(item("Cellar key").activeSelf()) << "no cellar key before the third visit";
  visit(9);
  use("Objects/CellarDoor", 60);
  EXPECT_EQ(doorStatus("CellarDoor"), 0);
  use("Objects/Cellar key");
  use("Objects/CellarDoor", 60);
  EXPECT_NE(doorStatus("CellarDoor"), 0);
  use("Objects/Trunk", 2);
  EXPECT_EQ(stage(), 10);
}

struct StageDoor {
  const char* door;
  int opensAt;
  int earlier;
};

class HouseStageDoor : public House, public ::testing::WithParamInterface<StageDoor> {};

TEST_P(HouseStageDoor, StaysShutAtTheVisitBeforeAndOpensAtItsOwn) {
  const StageDoor& d = GetParam();
  visit(d.earlier);
  use("Objects/" + std::string(d.door), 60);
  EXPECT_EQ(doorStatus(d.door), 0) << "at stage " << d.earlier;
  visit(d.opensAt);
  use("Objects/" + std::string(d.door), 60);
  EXPECT_NE(doorStatus(d.door), 0) << "at stage " << d.opensAt;
}

INSTANTIATE_TEST_SUITE_P(Level1, HouseStageDoor,
                         ::testing::Values(StageDoor{"StairsDoor", 5, 1}, StageDoor{"AtticDoor", 13, 9},
                                           StageDoor{"BathroomDoor", 17, 13}),
                         [](const ::testing::TestParamInfo<StageDoor>& info) { return std::string(info.param.door); });

struct VisitGoal {
  int stage;
  const char* goal;
};

const char* const kGoals[] = {"Letter", "MusicBox", "Trunk", "Portrait", "Mirror"};

class HouseVisitGoal : public House, public ::testing::WithParamInterface<VisitGoal> {};

TEST_P(HouseVisitGoal, OnlyTheVisitsOwnGoalIsThereAndUsingItEndsTheVisitOnce) {
  const VisitGoal& v = GetParam();
  visit(v.stage);
  for (const char* goal : kGoals)
    EXPECT_EQ(item(goal).activeSelf(), goal == std::string(v.goal)) << goal;
  Interactable& goal = *item(v.goal).getComponent<Interactable>();
  EXPECT_FALSE(goal.locked) << "named as what it is, not as a lock";
  goal.Action();
  EXPECT_EQ(stage(), v.stage + 1);
  goal.Action();
  w_.frames(2);
  EXPECT_EQ(stage(), v.stage + 1) << "a second use while the leaving stage runs changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Level1, HouseVisitGoal,
                         ::testing::Values(VisitGoal{1, "Letter"}, VisitGoal{5, "MusicBox"}, VisitGoal{9, "Trunk"},
                                           VisitGoal{13, "Portrait"}, VisitGoal{17, "Mirror"}),
                         [](const ::testing::TestParamInfo<VisitGoal>& info) { return std::string(info.param.goal); });

TEST_F(House, MirasDoorSlamsBehindThePlayerAtTheSecondVisit) {
  visit(5);
  use("Objects/MiraDoor", 60);
  ASSERT_NE(doorStatus("MiraDoor"), 0);
  stepInto({-3.8f, kUpper, 11.0f});
  w_.frames(60);
  EXPECT_EQ(doorStatus("MiraDoor"), 0);
}

TEST_F(House, TheLampsDieOneByOneOnTheWayToTheBathroom) {
  visit(17);
  EXPECT_TRUE(lit("HallLamp") && lit("LandingLamp") && lit("MotherLamp")) << "the power is back at this visit";
  stepInto({-1.2f, 0, 2.6f});
  EXPECT_FALSE(lit("HallLamp"));
  EXPECT_TRUE(lit("LandingLamp"));
  stepInto({-0.8f, kUpper, 7.8f});
  EXPECT_FALSE(lit("LandingLamp"));
  EXPECT_TRUE(lit("MotherLamp"));
  stepInto({4.5f, kUpper, 8.6f});
  EXPECT_FALSE(lit("MotherLamp"));
  EXPECT_TRUE(lit("BathroomLamp")) << "the mirror's room keeps its flickering lamp";
}

TEST_F(House, TheLastVisitOpensTheFrontDoorAndTheGardenGateEndsTheStory) {
  visit(1);
  use("Objects/FrontDoor", 60);
  EXPECT_EQ(doorStatus("FrontDoor"), 0) << "the front door stays shut before the last visit";
  visit(21);
  w_.frames(60);
  EXPECT_NE(doorStatus("FrontDoor"), 0);
  EXPECT_FALSE(lit("HallLamp")) << "red light instead";
  EXPECT_TRUE(any("RedLights", "RedHall").activeInScene());
  stepInto({0, 0, -12.4f});
  EXPECT_EQ(stage(), 22);
}

}  // namespace
}  // namespace gloam::test
