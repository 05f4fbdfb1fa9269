// Walking enemies from the real template in a hall with the real player: waiting behind a wall,
// noticing, following with root motion (turning round for a path behind them), attacking on their
// cycle, dying after their hits, doors on their way, and what a level without their parts gets.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/world/objDoor.h"
#include "runtime/animation/animator.h"
#include "runtime/core/random.h"
#include "runtime/navigation/nav_agent.h"
#include "runtime/physics/collider.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;

json enemyPart(const char* type, json fields = json::object()) { return {{"type", type}, {"fields", std::move(fields)}}; }

// The position is the box's centre and the size goes on the collider, not on a scale. The hall's
// floor, 1 high and centred at y -0.5, therefore has its walking surface at y 0.
json wallBox(const char* name, json position, json size) {
  return {{"name", name}, {"static", true}, {"position", position}, {"components", {enemyPart("BoxCollider", {{"size", size}})}}};
}

// Enemies become children of the "Objects" node, while entries of extra are appended at the top
// level. Every position is therefore in world coordinates, as "Objects" is given no position of
// its own. The player's height of 0.98 used by the tests is its pivot standing on the floor at 0.
json enemyHall(json enemies, json playerAt, json extra = json::array()) {
  json objects = {
      {{"name", "Management"}, {"tag", "Management"}, {"components", {enemyPart("Management", {{"Stage", -1}}), enemyPart("Stages")}}},
      wallBox("Floor", {0, -0.5, 0}, {40, 1, 40}),
      {{"name", "Objects"}, {"tag", "Objects"}, {"children", enemies}},
      {{"name", "Player"}, {"template", "templates/Player"}, {"position", playerAt}}};
  for (auto& e : extra) objects.push_back(e);
  return {{"objects", objects}};
}

// The yaw is in degrees about the vertical axis. 180 turns the enemy towards negative z, where
// most tests put the player.
json enemyAt(const char* name, json position, float yaw = 0) {
  return {{"name", name}, {"template", "templates/Enemy"}, {"position", position}, {"rotation", {0, yaw, 0}}};
}

struct EnemyRun {
  explicit EnemyRun(const json& level, std::uint64_t seed = 3) {
    // Seeded before the load, so that random draws made while the level loads and runs repeat from
    // one run to the next.
    Random::seed(seed);
    t.load(level);
    t.frames(1);
    player = t->findWithTag("Playr")->getComponent<Player>();
  }
  Enemy& enemy(const char* name) { return *t->find(name)->getComponent<Enemy>(); }
  // Runs frames until the condition holds; false after the limit.
  template <class F>
  bool runUntil(F done, float seconds) {
    // The condition is tested before each frame, so one that already holds costs no frame. A limit
    // of 1 second gives 60 frames, and the return below tests once more after the last of them.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      t.frames(1);
    }
    return done();
  }
  TestWorld t;
  Player* player = nullptr;
};

TEST(EnemyAlert, AWaitingEnemyDoesNotSeeThroughAWallButWakesWhenShotNearbyOrHit) {
  // "Behind" is only 5 units from the player, but the line between them crosses the wall, which
  // spans x -1.5 to 1.5. The line from "Clear" passes the wall at about x 2.5, and "Distant" is
  // about 10.6 units away.
  EnemyRun run(enemyHall({enemyAt("Behind", {0, 0, 4}, 180), enemyAt("Clear", {5, 0, 4}, 180), enemyAt("Distant", {8, 0, 6}, 180)}, {0, 0.98, -1},
                         {wallBox("Wall", {0, 1.5, 1.5}, {3, 3, 0.3})}));
  run.t.frames(30);
  EXPECT_TRUE(run.enemy("Behind").wait);
  EXPECT_FALSE(run.enemy("Clear").wait);   // 7 units away in clear view
  EXPECT_TRUE(run.enemy("Distant").wait);  // beyond its sight of 9 units
  // No frame runs after this call: waking and the longer follow distance must take effect inside
  // it.
  run.enemy("Behind").AttackPlayer();
  EXPECT_FALSE(run.enemy("Behind").wait);
  EXPECT_EQ(run.enemy("Behind").followDistance, 30);
}

TEST(EnemyAttack, AFollowingEnemyComesCloseAndStrikesOnItsCycleWithoutRepeatingABlow) {
  EnemyRun run(enemyHall({enemyAt("Grunt", {0, 0, 7}, 180)}, {0, 0.98, 0}));
  Enemy& e = run.enemy("Grunt");
  ASSERT_TRUE(run.runUntil([&] { return !e.wait; }, 1));
  EXPECT_TRUE(run.t.log.contains("Player in Enemy Sight"));
  ASSERT_TRUE(run.runUntil([&] { return e.isFollowRoutine; }, 1));
  const float start = e.object()->position().z;
  ASSERT_TRUE(run.runUntil([&] { return e.isAttackRoutine; }, 10));
  const double attackStart = Time::time();
  EXPECT_LT(e.object()->position().z, start - 3);  // walked up by its animation's root motion
  EXPECT_FLOAT_EQ(e.attackDistance, 3);
  // Hits land 0.4 of the cycle after each blow starts; blows follow every 2.3 s (3.6 after a shout).
  std::vector<double> hits;
  std::vector<int> blows;
  int hp = run.player->HP;
  // Nine seconds leave room for three hits even when both gaps are the long one: 0.92 + 3.6 + 3.6
  // = 8.12 s. The loop also ends if the player dies.
  for (int frame = 0; frame < 60 * 9 && run.player->HP > 0; ++frame) {
    // The number is read before the frame runs, so the first entry is the blow chosen when the
    // attack began. The frame test keeps back() off the empty vector.
    if (frame == 0 || blows.back() != e._AttackRNG) blows.push_back(e._AttackRNG);
    run.t.frames(1);
    if (run.player->HP < hp) hits.push_back(Time::time());
    hp = run.player->HP;
  }
  ASSERT_GE(hits.size(), 3u);
  EXPECT_NEAR(hits.front() - attackStart, 0.4 * 2.3, 0.04);  // the first blow lands 0.92 s in
  EXPECT_NE(blows.front(), 0);  // never "attack1" first
  for (std::size_t i = 1; i < hits.size(); ++i) {
    const double gap = hits[i] - hits[i - 1];
    // A hit is only noticed at the end of a frame, so times are accurate to 1/60 s; the tolerance
    // of 0.05 is three frames.
    EXPECT_TRUE(std::fabs(gap - 2.3) < 0.05 || std::fabs(gap - 3.6) < 0.05) << gap;
  }
}

// The enemy starts 12 units away, beyond its sight of 9, so it is the hits that rouse it. The
// component itself outlives the death, which is why e can still be used to the end.
TEST(EnemyDeath, ThreeHitsKillAndTheBodyLosesItsAgentAndColliders) {
  EnemyRun run(enemyHall({enemyAt("Grunt", {0, 0, 12}, 180)}, {0, 0.98, 0}));
  Enemy& e = run.enemy("Grunt");
  for (int hit = 0; hit < 2; ++hit) {
    e.GetHit(1);
    EXPECT_TRUE(e._gotShot);
    run.t.frames(60);
    EXPECT_FALSE(e._gotShot);
    EXPECT_TRUE(e.alive);
  }
  EXPECT_EQ(e.followDistance, 30);  // a hit makes it angry
  e.GetHit(1);
  run.t.frames(2);
  EXPECT_FALSE(e.alive);
  EXPECT_EQ(e.getComponent<NavAgent>(), nullptr);
  EXPECT_TRUE(e.object()->getComponentsInChildren<Collider>(true).empty());
  run.t.frames(150);
  EXPECT_EQ(e.getComponent<Animator>(), nullptr);  // the body stays in its last pose
  e.GetHit(1);
  run.t.frames(5);
  EXPECT_TRUE(e._gotShot);  // a dead enemy's hit never ends its reaction
}

TEST(EnemyDeath, ABodyThatIsToGoSinksFromThreeSecondsOnAndDisappears) {
  EnemyRun run(enemyHall({enemyAt("Grunt", {0, 0, 12}, 180)}, {0, 0.98, 0}));
  Enemy& e = run.enemy("Grunt");
  e.destroyAfterDeath = true;
  // One health point left makes the single hit below fatal.
  e.HP = 1;
  e.GetHit(1);
  const float height = e.object()->position().y;
  // 170 frames are 2.83 s, just before the sinking starts; the 30 after them reach 3.33 s, just
  // past it.
  run.t.frames(60 * 3 - 10);
  EXPECT_NEAR(e.object()->position().y, height, 0.01f);
  run.t.frames(30);
  EXPECT_LT(e.object()->position().y, height - 0.05f);
  // The body is switched off rather than removed from the scene, so its final height can still be
  // read.
  ASSERT_TRUE(run.runUntil([&] { return !e.object()->activeSelf(); }, 10));
  EXPECT_LT(e.object()->position().y, height - 1.85f);
}

TEST(EnemyDoors, AFollowingEnemyOpensTheDoorInItsWayAndClosesItBehindIt) {
  // The door object sits at the hinge, x -0.45, and its panel is shifted by 0.45, so the panel is
  // centred on x 0 and swings about its edge.
  json hinge = {{"name", "Door"}, {"position", {-0.45, 0, 0}},
                {"components", {enemyPart("PhysicsBody", {{"isKinematic", true}}), enemyPart("AudioSource", {{"playOnAwake", false}}),
                                enemyPart("Interactable"), enemyPart("objDoor")}},
                {"children", {{{"name", "Panel"}, {"position", {0.45, 1, 0}}, {"scale", {0.9, 2, 0.05}},
                               {"components", {enemyPart("BoxCollider")}}}}}};
  // Each wall is 10 wide and centred 5.5 from the middle, leaving a gap from x -0.5 to 0.5 for the
  // 0.9 wide panel.
  json walls = json::array({wallBox("WallW", {-5.5, 1.5, 0}, {10, 3, 0.3}), wallBox("WallE", {5.5, 1.5, 0}, {10, 3, 0.3}), hinge});
  EnemyRun run(enemyHall({enemyAt("Grunt", {0, 0, 5}, 180)}, {0, 0.98, -6}, walls));
  Enemy& e = run.enemy("Grunt");
  objDoor& door = *run.t->find("Door")->getComponent<objDoor>();
  // The player is 11 units away behind the door, out of sight range, so the chase has to be
  // started by hand.
  e.AttackPlayer();
  ASSERT_TRUE(run.runUntil([&] { return door.doorStatus != 0; }, 10));
  ASSERT_TRUE(run.runUntil([&] { return run.t.log.contains("CloseDoor"); }, 10));
  EXPECT_EQ(door.doorStatus, 0);
  EXPECT_LT(e.object()->position().z, -1);  // it came through
}

TEST(EnemyCalm, AnAngryEnemyThatLostThePlayerWalksBackToItsPostAfter15Seconds) {
  EnemyRun run(enemyHall({enemyAt("Grunt", {15, 0, 15})}, {-15, 0.98, -15}));
  Enemy& e = run.enemy("Grunt");
  // The post was recorded before this move, during the load or the frame run by EnemyRun. The new
  // place is about 7.2 units from it and 35 from the player, beyond even the angry follow distance
  // of 30, so the enemy idles instead of chasing.
  e.object()->setPosition({9, 0.05f, 11});  // strayed from its post
  e.AttackPlayer();
  run.t.frames(60 * 14);
  EXPECT_EQ(e.followDistance, 30);
  EXPECT_TRUE(e.isIdleRoutine);
  run.t.frames(60 * 2);
  EXPECT_EQ(e.followDistance, 9);  // calmed down
  ASSERT_TRUE(run.runUntil([&] { return Vector3::distance(e.object()->position(), e.myOrigPos) < 0.6f; }, 15));
}

TEST(EnemyContent, AnEnemyWithoutAnAgentIsRefusedAndOneWithoutAPlayerStandsInert) {
  TestWorld t;
  json bare = {{"name", "Bare"}, {"tag", "Enemy"}, {"components", {enemyPart("Animator"), enemyPart("Enemy")}}};
  try {
    t.load(enemyHall({bare}, {0, 0.98, 0}));
    // Reached only if the load did not throw; it records the failure and lets the second half of
    // the test run.
    ADD_FAILURE() << "an enemy without an agent loaded";
  } catch (const ContentError& error) {
    EXPECT_NE(std::string(error.what()).find("NavAgent"), std::string::npos) << error.what();
  }
  // A fresh world, since the first one's load was broken off by the exception.
  TestWorld alone;
  alone.load(json{{"objects", {wallBox("Floor", {0, -0.5, 0}, {10, 1, 10}), enemyAt("Lost", {0, 0, 0})}}});
  alone.frames(2);
  EXPECT_TRUE(alone.log.contains("Anim, Player or Avatar Failing! Destroy Enemy."));
  // Only the Enemy component goes: the object must still be found, or this line would dereference
  // null.
  EXPECT_EQ(alone->find("Lost")->getComponent<Enemy>(), nullptr);
}


float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Its walk (root motion) carries an enemy where it faces, so a path that starts behind it must turn
// it round; else it walks off straight ahead for good with the player at its back.
TEST(EnemyFollow, AnEnemyWhosePathLiesBehindItTurnsRoundAndComes) {
  struct Case {
    const char* name;
    json level;
    std::function<bool(Enemy&)> following;  // until the enemy walks along
    std::function<void(EnemyRun&, Enemy&)> getBehind;
  };
  const json chase = enemyHall({enemyAt("Grunt", {0, 0, 6}, 180)}, {0, 0.98, -6});
  const auto walkedAWhile = [](Enemy& e) { return e.object()->position().z < 4.5f; };
  const Case cases[] = {
      {"the player respawned right behind it", chase, walkedAWhile,
       [](EnemyRun& run, Enemy& e) { run.player->SetNewPosition(e.object()->position() + Vector3{0, 0.83f, 6}, true); }},
      {"the enemy warped past the player", chase, walkedAWhile,
       [](EnemyRun& run, Enemy& e) { e.agent->warp(run.player->object()->position() + Vector3{0, -0.93f, -6}); }},
      // It comes up the crate's east side, heading north past the player on top; the player steps
      // down south of the crate, so the way round the crate's south-east corner lies behind it.
      {"the player stepped down behind it from the crate it circles",
       enemyHall({enemyAt("Grunt", {1.6, 0, -2.5})}, {0, 1.98, 0.2}, {wallBox("Crate", {0, 0.5, 0}, {2, 1, 2})}),
       [](Enemy& e) { return e.object()->position().z > 0.5f; },
       [](EnemyRun& run, Enemy&) { run.player->SetNewPosition({0, 0.98f, -3.5f}, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyRun run(c.level);
    Enemy& e = run.enemy("Grunt");
    e.AttackPlayer();
    ASSERT_TRUE(run.runUntil([&] { return c.following(e); }, 6));
    ASSERT_TRUE(e.isFollowRoutine);
    c.getBehind(run, e);
    const auto apart = [&] { return flatDistance(e.object()->position(), run.player->object()->position()); };
    const float start = apart();
    float farthest = start;
    EXPECT_TRUE(run.runUntil(
        [&] {
          farthest = std::max(farthest, apart());
          return e.isAttackRoutine;
        },
        8))
        << "walked off to " << apart() << " from " << start;
    EXPECT_LT(farthest, start + 0.6f);  // no more than the turn costs
  }
}

}  // namespace
}  // namespace gloam::test
