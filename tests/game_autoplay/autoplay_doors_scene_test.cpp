// The autoplay on the way to a lever behind a wall whose doorway holds a door: a closed door is
// opened, one locked to a key is opened once the key (on a table on this side) is taken, and one
// locked to a later stage is gone round through a second doorway, or, without one, leaves the
// lever out of reach until the time limit ends the run.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_autoplay/autoplay_rig.h"
#include "game/world/objDoor.h"

namespace gloam::test {
namespace {

std::string staticBox(const char* name, Vector3 position, Vector3 scale) {
  auto v = [](Vector3 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]"; };
  return std::string(R"({"name": ")") + name + R"(", "static": true, "position": )" + v(position) + R"(, "scale": )" + v(scale) +
         R"(, "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},)";
}

// A 10 x 10 m room cut across at z = 0.5 by a wall with a doorway 1 m wide at x = 0 (its door's
// hinge at x = -0.5) and, when asked, a second one, open, at x = 3.5; a table with a key at the
// player's side, the lever at the far side.
nlohmann::json level(const std::string& doorFields, bool wayRound) {
  std::string walls = staticBox("WallWest", {-2.75f, 1.25f, 0.5f}, {4.5f, 2.5f, 0.2f});
  walls += wayRound ? staticBox("WallMiddle", {1.75f, 1.25f, 0.5f}, {2.5f, 2.5f, 0.2f}) +
                          staticBox("WallEast", {4.5f, 1.25f, 0.5f}, {1, 2.5f, 0.2f})
                    : staticBox("WallEast", {2.75f, 1.25f, 0.5f}, {4.5f, 2.5f, 0.2f});
  return nlohmann::json::parse(R"({"objects": [
    {"name": "Management", "tag": "Management", "components": [
      {"type": "Management", "fields": {"Stage": 1}}, {"type": "Stages"}]},)" +
                               staticBox("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}) + walls +
                               staticBox("Table", {-3, 0.4f, -2.5f}, {1, 0.8f, 0.6f}) + R"(
    {"name": "Player", "template": "templates/Player", "position": [1, 0.98, -3]},
    {"name": "Objects", "tag": "Objects", "children": [
      {"name": "Door", "template": "templates/HingedDoor", "position": [-0.5, 0, 0.5], "components": [
        {"type": "Interactable", "fields": {"_Name": "Door")" + doorFields + R"(}}]},
      {"name": "Key", "template": "templates/Key", "position": [-3, 0.85, -2.5]},
      {"name": "Lever", "tag": "Interactable", "position": [0.5, 1.1, 3.5], "scale": [0.3, 0.3, 0.3], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Lever"}}, {"type": "objStage"}]}]}]})");
}

struct DoorCase {
  const char* name;
  bool touchscreen;
  std::string doorFields;
  bool wayRound;
  bool keyTaken;
  bool doorOpened;
};

class AutoplayDoors : public ::testing::TestWithParam<DoorCase> {};

TEST_P(AutoplayDoors, OpensTheDoorOnItsWayFetchingItsKeyOrGoesRoundADoorItCannotOpenYet) {
  const DoorCase& c = GetParam();
  TestWorld w;
  loadInMode(w, level(c.doorFields, c.wayRound), c.touchscreen);
  Autoplay autoplay(w.world(), 20);
  const SceneObject* key = w->find("Key");
  const objDoor* door = w->find("Door")->getComponent<objDoor>();
  bool keyTaken = false, doorOpened = false;
  playToStage2(w, autoplay, 40, [&] {
    keyTaken = keyTaken || !key || key->isChildOf(w->findWithTag("Playr"));
    doorOpened = doorOpened || door->doorStatus != 0;
  });
  const bool reachable = c.doorOpened || c.wayRound;
  EXPECT_EQ(w.log.contains("Go To Stage 2"), reachable);
  EXPECT_EQ(w->app().fatalError, reachable ? "" : "Autoplay: stage 1 in Test: could not use Lever within 20 s");
  EXPECT_EQ(keyTaken, c.keyTaken);
  EXPECT_EQ(doorOpened, c.doorOpened);
}

std::vector<DoorCase> doorCases() {
  std::vector<DoorCase> cases;
  for (bool touchscreen : {false, true}) {
    const auto add = [&](const char* name, std::string fields, bool wayRound, bool keyTaken, bool doorOpened) {
      cases.push_back({name, touchscreen, std::move(fields), wayRound, keyTaken, doorOpened});
    };
    add("ClosedDoorIsOpened", "", false, false, true);
    add("LockedDoorIsOpenedWithItsKeyFromTheTable", R"(, "itemName": "Key")", false, true, true);
    add("DoorLockedToThisStageIsOpened", R"(, "stageNumber": 1)", false, false, true);
    add("DoorLockedToALaterStageIsGoneRound", R"(, "stageNumber": 5)", true, false, false);
    add("DoorLockedToAKeyNowhereIsGoneRound", R"(, "itemName": "Lost key")", true, false, false);
    add("DoorLockedToALaterStageLeavesTheLeverOutOfReach", R"(, "stageNumber": 5)", false, false, false);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Doors, AutoplayDoors, ::testing::ValuesIn(doorCases()),
                         modeAndCase<DoorCase>);

// The door stands open towards the player's side, its leaf across the straight way from the
// player to the doorway, which the navigation mesh does not know: the autoplay goes round its edge.
TEST(AutoplayOpenDoor, AnOpenLeafAcrossTheWayIsWalkedRound) {
  nlohmann::json room = level("", false);
  for (nlohmann::json& o : room["objects"])
    if (o["name"] == "Player") o["position"] = {-3.5, 0.98, -1.5};
  TestWorld w;
  w.load(room);
  w.frames(1);
  objDoor& door = *w->find("Objects/Door")->getComponent<objDoor>();
  door.OpenDoorManual();
  w.frames(60);
  ASSERT_NEAR(w->find("Objects/Door")->eulerAngles().y, 90, 1) << "the leaf lies along the player's side of the wall";
  Autoplay autoplay(w.world(), 20);
  playToStage2(w, autoplay, 20);
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
  EXPECT_EQ(door.doorStatus, 1) << "gone round, not shut";
}

}  // namespace
}  // namespace gloam::test
