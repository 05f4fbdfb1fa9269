// The wood's visit told by its objects: the chapel stays shut until the key from the gravedigger's
// hut opens it, taking the key slams the hut's door, and Mira's locket ends the visit once.
#include <gtest/gtest.h>

#include "game/world/objDoor.h"
#include "game_levels/level_visit.h"
#include "support/story_scenes.h"

namespace gloam::test {
namespace {

class Wood : public LevelVisit {
 protected:
  void SetUp() override { load("Level_2"); }
  int doorStatus(std::string_view path) { return object(path).getComponent<objDoor>()->doorStatus; }
};

TEST_F(Wood, TheChapelOpensOnlyWithTheKeyFromTheHutWhoseDoorSlamsWhenItIsTaken) {
  ASSERT_EQ(stage(), 3);
  use("Objects/ChapelDoor", 60);
  EXPECT_EQ(doorStatus("Objects/ChapelDoor"), 0) << "locked without the key";
  EXPECT_TRUE(object("Objects/ChapelDoor").getComponent<Interactable>()->locked);

  use("Objects/HutDoor", 60);
  ASSERT_NE(doorStatus("Objects/HutDoor"), 0) << "the hut stands open to anyone";
  SceneObject& key = object("Objects/Chapel key");
  use("Objects/Chapel key");
  EXPECT_TRUE(key.isChildOf(w_->findWithTag("Playr"))) << "the key went into the inventory";
  EXPECT_EQ(doorStatus("Objects/HutDoor"), 0) << "the hut's door slammed behind the player";

  use("Objects/ChapelDoor", 60);
  EXPECT_NE(doorStatus("Objects/ChapelDoor"), 0);
  EXPECT_FALSE(object("Objects/ChapelDoor").getComponent<Interactable>()->locked);
  EXPECT_EQ(missingCollaboratorLines(w_.log.lines()), std::vector<std::string>{});
}

TEST_F(Wood, MirasLocketEndsTheVisitOnce) {
  Interactable& locket = *object("Objects/Locket").getComponent<Interactable>();
  locket.Action();
  EXPECT_EQ(stage(), 4);
  locket.Action();
  w_.frames(2);
  EXPECT_EQ(stage(), 4) << "a second use while the leaving stage runs changes nothing";
}

}  // namespace
}  // namespace gloam::test
