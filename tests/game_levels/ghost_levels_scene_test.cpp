// The ghost of each excursion level that starts with its ghost about, woken by the level's visit
// stage: started alone, after the phone edition's main menu (whose advertisement the visit waits
// for) and after the headset edition's (which shows none). Whichever runs first, the visit or the
// ghost's own start-up, she is drawn, faint, walks her wander points at the speed authored on her
// navigation agent.
#include <gtest/gtest.h>

#include <tuple>

#include "game/core/Settings.h"
#include "game/enemies/Ghost.h"
#include "game/player/Player.h"
#include "runtime/navigation/nav_agent.h"
#include "runtime/render/renderer.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct Excursion {
  const char* scene;
  int stage;
};

const Excursion kExcursions[] = {{"Level_2", 3}, {"Level_3", 7}, {"Level_4", 11}, {"Level_5", 15}};

struct Start {
  const char* name;
  // The main menu whose settings object the level inherits; none for a level started alone.
  const char* menu;
};

const Start kStarts[] = {{"alone", nullptr}, {"phone", "MainMenu"}, {"headset", "Oculus_MainMenu"}};

class GhostInLevel : public ::testing::TestWithParam<std::tuple<Excursion, Start>> {
 protected:
  void TearDown() override { Settings::_SettingsInstance = nullptr; }

  // Loads the level as its start reaches it: after a menu, by the stage before its visit.
  Ghost& load(const Excursion& level, const Start& start) {
    if (start.menu) {
      w_->loadSceneNow(start.menu);
      w_.frames(2);
      Settings::_SettingsInstance->actStage = level.stage - 1;
    }
    w_->loadSceneNow(level.scene);
    return *w_->findWithTag("Ghost")->getComponent<Ghost>();
  }

  TestWorld w_;
};

TEST_P(GhostInLevel, IsDrawnAndWandersAtHerAuthoredSpeed) {
  const auto& [level, start] = GetParam();
  Ghost& ghost = load(level, start);
  const float authored = ghost.getComponent<NavAgent>()->speed;
  // Far from the player, so that she only wanders; the walk begins a second after she wakes.
  Player& player = *w_->findComponent<Player>();
  player.SetNewPosition(player.object()->position() + Vector3{0, 200, 0}, true);
  float walked = 0;
  Vector3 last = ghost.object()->position();
  for (int frame = 0; frame < 300; ++frame) {
    w_.frames(1);
    walked += Vector3::distance(ghost.object()->position(), last);
    last = ghost.object()->position();
  }
  ASSERT_TRUE(w_.log.contains("Init Ghost"));
  EXPECT_TRUE(ghost.alive);
  for (Renderer* r : ghost._ren) EXPECT_TRUE(r->enabled()) << r->object()->name;
  EXPECT_GT(authored, 0.5f);
  EXPECT_FLOAT_EQ(ghost.origSpeed, authored);
  EXPECT_FLOAT_EQ(ghost._walkSpeed, authored);
  EXPECT_FLOAT_EQ(ghost._runSpeed, authored + 1.5f);
  EXPECT_GT(walked, 1.5f) << "she walks towards her wander points";
}

INSTANTIATE_TEST_SUITE_P(Excursions, GhostInLevel, ::testing::Combine(::testing::ValuesIn(kExcursions), ::testing::ValuesIn(kStarts)),
                         [](const auto& info) {
                           return caseName(std::string(std::get<0>(info.param).scene) + "_" + std::get<1>(info.param).name);
                         });

}  // namespace
}  // namespace gloam::test
