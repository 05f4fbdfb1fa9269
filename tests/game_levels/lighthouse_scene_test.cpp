// The lighthouse's visit told by its triggers: the ghost stays away until the player nears the
// tower, is switched on on the rocks and woken in the doorway; the lamps below go out on the third
// storey; the gate in the lamp room ends the visit.
#include <gtest/gtest.h>

#include "game/enemies/Ghost.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "support/story_scenes.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

class Lighthouse : public ::testing::Test {
 protected:
  void SetUp() override {
    w_->loadSceneNow("Level_6");
    w_.frames(2);
  }
  // Puts the player's feet at the point and lets a few physics steps see the trigger.
  void stepInto(Vector3 feet) {
    w_->findComponent<Player>()->SetNewPosition(feet + Vector3{0, 0.98f, 0}, true);
    w_.frames(10);
  }
  SceneObject* root(std::string_view name) {
    for (const auto& r : w_->roots())
      if (r->name == name) return r.get();
    return nullptr;
  }
  int stage() { return w_->findComponent<Management>()->Stage; }

  TestWorld w_;
};

TEST_F(Lighthouse, TheGhostIsSwitchedOnOnTheRocksAndWokenInTheTowersDoorway) {
  ASSERT_EQ(stage(), 19);
  SceneObject* ghost = root("Ghost");
  ASSERT_TRUE(ghost);
  EXPECT_FALSE(ghost->activeSelf()) << "the visit's start finds no ghost to wake";

  stepInto({-1.25f, 0.1f, 0.5f});
  ASSERT_TRUE(ghost->activeSelf()) << "switched on behind the player";
  EXPECT_FALSE(ghost->getComponent<Ghost>()->alive) << "not yet hunting";

  stepInto({0, 0.15f, 7.3f});
  EXPECT_TRUE(ghost->getComponent<Ghost>()->alive);
  EXPECT_TRUE(w_.log.contains("Init Ghost"));
  EXPECT_EQ(stage(), 19);
}

TEST_F(Lighthouse, TheLampsBelowGoOutOnTheThirdStoreyAndTheLampRoomsGateEndsTheVisit) {
  SceneObject* lamp = w_->find("Lights/StairLamp1");
  ASSERT_TRUE(lamp);
  stepInto({-2.75f, 6.15f, 9.25f});
  EXPECT_FALSE(lamp->activeInScene());
  EXPECT_TRUE(w_->find("Lights/StairLamp3")) << "the storey's own lamp burns on";

  stepInto({2.8f, 12.15f, 12});
  EXPECT_EQ(stage(), 20);
  EXPECT_EQ(missingCollaboratorLines(w_.log.lines()), std::vector<std::string>{});
}

}  // namespace
}  // namespace gloam::test
