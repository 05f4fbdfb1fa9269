// The pistol of each level that has one, taken, dropped and taken again: it comes loaded with its
// cartridges the first time only, so dropping it and taking it back never adds ammunition.
#include <gtest/gtest.h>

#include "game/interaction/Hand.h"
#include "game/world/Gun.h"
#include "game_levels/level_visit.h"

namespace gloam::test {
namespace {

struct PistolCase {
  const char* scene;
  int cartridges;
};

class Pistols : public LevelVisit, public ::testing::WithParamInterface<PistolCase> {};

TEST_P(Pistols, ComeLoadedOnTheFirstTakeOnly) {
  load(GetParam().scene);
  SceneObject& player = *w_->findWithTag("Playr");
  const Gun& gun = *player.getComponentInChildren<Gun>(true);
  Hand& hand = *player.getComponentInChildren<Hand>(true);
  use("Objects/Pistol");
  ASSERT_TRUE(gun._Active);
  EXPECT_EQ(gun.GetAmmo(), GetParam().cartridges);
  for (int take = 0; take < 2; ++take) {
    ASSERT_TRUE(hand.DropItem());
    w_.frames(60);
    use("Objects/Pistol");
    ASSERT_TRUE(hand.CheckForItemName("Pistol"));
    EXPECT_EQ(gun.GetAmmo(), GetParam().cartridges) << "taken again";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Pistols,
                         ::testing::Values(PistolCase{"Level_3", 16}, PistolCase{"Level_5", 12}, PistolCase{"Arena", 8}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace gloam::test
