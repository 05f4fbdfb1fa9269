// Detours of the autoplay: on its way to a lever past the ghost, the ghost's strike sends the
// player to the respawn point, and the autoplay names the hit in the log and goes on from there to
// the lever within its time limit; each death is named, and the third at one stage ends the run.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/Ghost.h"
#include "game/player/Player.h"
#include "game_autoplay/autoplay_rig.h"
#include "runtime/core/random.h"

namespace gloam::test {
namespace {

nlohmann::json hall() {
  return nlohmann::json::parse(R"({"objects": [
    {"name": "Management", "tag": "Management", "components": [
      {"type": "Management", "fields": {"Stage": 1}}, {"type": "Stages"}]},
    {"name": "Floor", "static": true, "position": [0, -0.5, 0], "scale": [30, 1, 30], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},
    {"name": "GhostPositions", "tag": "GhostPositions", "children": [
      {"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [0, 0, -12]}]},
    {"name": "RespawnPosition", "tag": "RespawnPosition", "position": [-10, 0.98, 10]},
    {"name": "Ghost", "template": "templates/Ghost", "position": [0, 0.5, 0]},
    {"name": "Player", "template": "templates/Player", "position": [0, 0.98, 6]},
    {"name": "Objects", "tag": "Objects", "children": [
      {"name": "Lever", "tag": "Interactable", "position": [0, 1.1, -4], "scale": [0.3, 0.3, 0.3], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Lever"}}, {"type": "objStage"}]}]}]})");
}

struct GhostCase {
  const char* name;
  bool touchscreen;
};

class AutoplayGhost : public ::testing::TestWithParam<GhostCase> {};

TEST_P(AutoplayGhost, AStrikeOnTheWayIsNamedAndTheGoalStillReached) {
  Random::seed(7);
  TestWorld w;
  loadInMode(w, hall(), GetParam().touchscreen);
  w.frames(1);
  w->findWithTag("Ghost")->getComponent<Ghost>()->InitGhost(2);
  Autoplay autoplay(w.world(), 60);
  playToStage2(w, autoplay, 70);
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("GetHitGhost"));
  EXPECT_TRUE(w.log.contains("Autoplay: hit at stage 1 in Test, 3 HP left; on from where the game puts the player"));
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
}

INSTANTIATE_TEST_SUITE_P(Ghost, AutoplayGhost, ::testing::Values(GhostCase{"", false}, GhostCase{"", true}), modeAndCase<GhostCase>);

// A death, and the player back on its feet as the continue choice would have it.
void dieAndComeBack(TestWorld& w, Autoplay& autoplay) {
  Player& player = *w->findWithTag("Playr")->getComponent<Player>();
  player.GetHit(100);
  autoplay.beforeFrame();
  player.alive = true;
  player.HP = 4;
  autoplay.beforeFrame();
}

TEST(AutoplayDeaths, EachIsNamedAndTheThirdAtOneStageEndsTheRun) {
  TestWorld w;
  w.load(hall());
  w.frames(1);
  Autoplay autoplay(w.world(), 60);
  autoplay.beforeFrame();
  const std::string died = "Autoplay: died at stage 1 in Test; on through the way back the game offers";
  for (int death = 1; death <= 3; ++death) {
    dieAndComeBack(w, autoplay);
    EXPECT_EQ(std::count(w.log.lines().begin(), w.log.lines().end(), died), death);
    EXPECT_EQ(w->app().quitRequested, death == 3) << "after death " << death;
  }
  EXPECT_EQ(w->app().fatalError, "Autoplay: stage 1 in Test: died 3 times");
  EXPECT_EQ(std::count_if(w.log.lines().begin(), w.log.lines().end(),
                          [](const std::string& line) { return line.rfind("Autoplay: hit", 0) == 0; }),
            0)
      << "a death is no hit";
}

}  // namespace
}  // namespace gloam::test
