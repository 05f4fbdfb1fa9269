// The autoplay in-process on a small room whose way on is an object to use (an objStage beside an
// Interactable): it walks up, looks at it until the focus is on it and gives the action of the
// control mode, and the story moves on to stage 2; locked to a key, the key is taken first. A trigger walled in where no one can reach it
// ends the run at the time limit with one line; triggers copied in and destroyed as it plays are
// seen the next frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_autoplay/autoplay_rig.h"

namespace gloam::test {
namespace {

// The room: the game manager at stage 1, a floor, the player, and what is given.
nlohmann::json room(const char* more) {
  return nlohmann::json::parse(std::string(R"({"objects": [
    {"name": "Management", "tag": "Management", "components": [
      {"type": "Management", "fields": {"Stage": 1}}, {"type": "Stages"}]},
    {"name": "Floor", "static": true, "position": [0, -0.25, 0], "scale": [10, 0.5, 10], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},
    {"name": "Player", "template": "templates/Player", "position": [0, 0.98, -2]},)") + more + "]}");
}

// The lever at [2.5, 1.1, 3], with more fields on its Interactable, and what else is given.
nlohmann::json roomWithALever(const char* leverFields = "", const char* more = "") {
  return room((std::string(R"(
    {"name": "Objects", "tag": "Objects", "children": [
      {"name": "Lever", "tag": "Interactable", "position": [2.5, 1.1, 3], "scale": [0.3, 0.3, 0.3], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Lever")") + leverFields + R"(}}, {"type": "objStage"}]}]})" + more).c_str());
}

// A wall ring around the trigger, closed on every side.
nlohmann::json roomWithASealedTrigger() {
  std::string walls;
  for (const char* wall : {R"("position": [3, 1, 1.5], "scale": [3, 2, 0.2])", R"("position": [3, 1, 4.5], "scale": [3, 2, 0.2])",
                           R"("position": [1.5, 1, 3], "scale": [0.2, 2, 3])", R"("position": [4.5, 1, 3], "scale": [0.2, 2, 3])"})
    walls += std::string(R"({"name": "Wall", "static": true, )") + wall +
             R"(, "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},)";
  return room((walls + R"(
    {"name": "Sealed", "layer": "Ignore Raycast", "position": [3, 1, 3], "components": [
      {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "isTrigger": true}},
      {"type": "Eventer", "fields": {"atStage": 1, "goToNextStage": true}}, {"type": "EventerCollision"}]})").c_str());
}

struct UseCase {
  const char* name;
  bool touchscreen;
  // The lever locked to a key that lies on the other side of the room.
  bool locked;
};

class AutoplayUse : public ::testing::TestWithParam<UseCase> {};

TEST_P(AutoplayUse, WalksUpLooksAtTheObjectAndGivesTheActionOfTheMode) {
  TestWorld w;
  loadInMode(w,
             GetParam().locked ? roomWithALever(R"(, "itemName": "Key")", R"(, {"name": "Key", "template": "templates/Key", "position": [-2.5, 0.9, 1]})")
                               : roomWithALever(),
             GetParam().touchscreen);
  Autoplay autoplay(w.world(), 20);
  const SceneObject* key = w->find("Key");
  bool keyCarried = false;
  playToStage2(w, autoplay, 20, [&] { keyCarried = keyCarried || (key && key->isChildOf(w->findWithTag("Playr"))); });
  EXPECT_TRUE(w->app().fatalError.empty()) << w->app().fatalError;
  EXPECT_EQ(std::count(w.log.lines().begin(), w.log.lines().end(), "Go To Stage 2"), 1);
  EXPECT_EQ(keyCarried, GetParam().locked) << "the key is taken only for the locked lever";
  EXPECT_EQ(std::count(w.log.lines().begin(), w.log.lines().end(),
                       std::string("Autoplay: playing Test in the ") + (GetParam().touchscreen ? "touchscreen" : "developer") + " mode"),
            1);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayUse, ::testing::Values(UseCase{"Developer", false, false}, UseCase{"Touchscreen", true, false},
                                           UseCase{"DeveloperTakesTheKeyFirst", false, true},
                                           UseCase{"TouchscreenTakesTheKeyFirst", true, true}),
                         [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

TEST(AutoplayReach, AnObjectInTheMiddleOfAWideTableIsUsedFromTheEdgeOfTheTable) {
  TestWorld w;
  w.load(room(R"(
    {"name": "Table", "static": true, "position": [2.5, 0.4, 3], "scale": [2, 0.8, 2], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},
    {"name": "Objects", "tag": "Objects", "children": [
      {"name": "Lever", "tag": "Interactable", "position": [2.5, 0.9, 3], "scale": [0.2, 0.2, 0.2], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Lever"}}, {"type": "objStage"}]}]})"));
  Autoplay autoplay(w.world(), 20);
  playToStage2(w, autoplay, 20);
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
}

// A crate stands square across the way; it is no static geometry, so the navigation mesh runs
// under it and the path through it.
TEST(AutoplayStuck, AWalkHeldUpByWhatTheMeshDoesNotKnowStepsAsideAndGoesOn) {
  TestWorld w;
  w.load(roomWithALever("", R"(,
    {"name": "Crate", "position": [0.9, 0.6, 0.6], "rotation": [0, 33, 0], "scale": [2.4, 1.2, 0.4], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]})"));
  Autoplay autoplay(w.world(), 20);
  playToStage2(w, autoplay, 20);
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
  EXPECT_GE(std::count_if(w.log.lines().begin(), w.log.lines().end(),
                          [](const std::string& line) { return line.rfind("Autoplay: stuck at stage 1 in Test on the way to Lever (", 0) == 0; }),
            1);
}

// The trigger it walks for is copied to the other side of the room and then destroyed half-way:
// the autoplay turns to the copy the next frame and walks into it.
TEST(AutoplayGoals, ATriggerCopiedInAndOneDestroyedMidLevelAreSeenTheNextFrame) {
  TestWorld w;
  w.load(room(R"(
    {"name": "Bait", "layer": "Ignore Raycast", "position": [-3, 1, 3], "components": [
      {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "isTrigger": true}},
      {"type": "Eventer", "fields": {"atStage": 1, "goToNextStage": true}}, {"type": "EventerCollision"}]})"));
  Autoplay autoplay(w.world(), 20);
  SceneObject& player = *w->findWithTag("Playr");
  int frame = 0;
  playToStage2(w, autoplay, 20, [&] {
    if (++frame != 60) return;
    ASSERT_LT(player.position().x, -0.2f) << "on the way to the bait";
    SceneObject& bait = *w->find("Bait");
    w->instantiate(bait, {3, 1, 3}, Quaternion::identity())->name = "Copy";
    destroy(&bait);
  });
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
  EXPECT_GT(player.position().x, 2.0f) << "walked into the copy";
}

TEST(AutoplayLimit, ATriggerNoOneCanReachEndsTheRunWithOneLineNamingTheStageAndTheGoal) {
  TestWorld w;
  w.load(roomWithASealedTrigger());
  Autoplay autoplay(w.world(), 5);
  for (int frame = 0; frame < 60 * 30 && !w->app().quitRequested; ++frame) {
    autoplay.beforeFrame();
    w.frames(1);
  }
  const std::string line = "Autoplay: stage 1 in Test: could not walk into Sealed within 5 s";
  EXPECT_TRUE(w->app().quitRequested);
  EXPECT_EQ(w->app().fatalError, line);
  EXPECT_EQ(std::count(w.log.lines().begin(), w.log.lines().end(), line), 1);
  EXPECT_FALSE(w.log.contains("Go To Stage 2"));
}

}  // namespace
}  // namespace gloam::test
