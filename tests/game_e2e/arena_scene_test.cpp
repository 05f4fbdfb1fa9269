// The Arena level run in-process with the scripted input of its end-to-end runs: where the player
// and the ghost end up and how the shot enemy fares, which the program's log does not tell.
#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/enemies/Ghost.h"
#include "game/world/Gun.h"
#include "game/player/Player.h"
#include "runtime/core/random.h"
#include "runtime/input/input_system.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct ArenaRun {
  explicit ArenaRun(const char* script, std::uint64_t seed = 1) {
    Random::seed(seed);
    t->system<InputSystem>()->loadScript(fixture(std::string("game_e2e/fixtures/") + script));
    t->loadSceneNow("Arena");
    player = t->findWithTag("Playr");
    ghost = t->findWithTag("Ghost")->getComponent<Ghost>();
  }
  TestWorld t;
  SceneObject* player = nullptr;
  Ghost* ghost = nullptr;
};

TEST(ArenaScene, TheCornerTriggerTeleportsThePlayerIntoTheMiddleRoom) {
  ArenaRun run("arena_corner.json");
  int frames = 0;
  while (!run.t.log.contains("Event called CornerVision Activated") && frames++ < 60 * 6) run.t.frames(1);
  ASSERT_TRUE(run.t.log.contains("Event called CornerVision Activated"));
  run.t.frames(30);
  EXPECT_NEAR(run.player->position().x, -4.5f, 0.3f);
  EXPECT_NEAR(run.player->position().z, -2, 0.3f);
}

TEST(ArenaScene, TheGhostCatchesThePlayerStandingInTheMiddleRoomWhoWakesAtTheRespawnPoint) {
  ArenaRun run("arena_corner.json");
  auto* player = run.player->getComponent<Player>();
  int frames = 0;
  while (player->HP == 4 && frames++ < 60 * 120) run.t.frames(1);
  ASSERT_EQ(player->HP, 3) << "the ghost never struck";
  run.t.frames(60 * 3);
  const Vector3 respawn = run.t->findWithTag("RespawnPosition")->position();
  EXPECT_NEAR(Vector3::distance(run.player->position(), respawn), 0, 0.2f) << run.player->position();
  EXPECT_GT(Vector3::distance(run.ghost->object()->position(), run.player->position()), 5.0f) << run.ghost->object()->position();
}

TEST(ArenaScene, ThePistolFromTheShelfShootsTheLurkerDeadBeforeTheCornerTeleports) {
  ArenaRun run("arena_fight.json");
  Enemy& lurker = *run.t->find("Lurker")->getComponent<Enemy>();
  Gun& gun = *run.player->getComponentInChildren<Gun>(true);
  run.t.frames(60 * 6);
  EXPECT_TRUE(gun._Active);
  EXPECT_FALSE(lurker.alive);
  EXPECT_EQ(lurker.HP, 0);
  EXPECT_EQ(gun.GetAmmo(), 8 - 3);  // three shots, one for each of its hit points
  int frames = 0;
  while (!run.t.log.contains("Event called CornerVision Activated") && frames++ < 60 * 5) run.t.frames(1);
  run.t.frames(30);
  // Still strafing north for a moment after the teleport.
  EXPECT_NEAR(run.player->position().x, -4.5f, 0.3f);
  EXPECT_NEAR(run.player->position().z, -1, 1.2f);
}

}  // namespace
}  // namespace gloam::test
