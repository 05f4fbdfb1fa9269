// The project's hinged door with the project's player: a player leaning on the closed leaf is not
// in its doorway, so the action opens it at once and a touch-opened door lets the player walk
// through; a player standing in the way of an open door's swing still holds it until they leave.
#include <gtest/gtest.h>

#include <cmath>

#include "game/world/objDoor.h"
#include "runtime/input/input_system.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// The leaf's closed plane is z = 2, its hinge at x = 0; the player starts in front of it.
nlohmann::json doorwayLevel(bool touchOpened) {
  auto with = [](const char* type, nlohmann::json fields = nlohmann::json::object()) {
    return nlohmann::json{{"type", type}, {"fields", std::move(fields)}};
  };
  return {{"objects",
           {{{"name", "Management"}, {"tag", "Management"}, {"components", {with("Management"), with("Stages")}}},
            {{"name", "Floor"},
             {"static", true},
             {"position", {0, -0.25, 0}},
             {"scale", {20, 0.5, 20}},
             {"components", {with("BoxCollider"), with("MeshRenderer", {{"primitive", "Box"}})}}},
            {{"name", "Player"}, {"template", "templates/Player"}, {"position", {0.5, 0.98, 0.5}}},
            {{"name", "Objects"},
             {"tag", "Objects"},
             {"children",
              {{{"name", "Door"},
                {"template", "templates/HingedDoor"},
                {"position", {0, 0, 2}},
                {"components", {with("Interactable", {{"interactOnCollision", touchOpened}})}}}}}}}}};
}

float openedBy(const objDoor& d) { return std::fabs(mathf::deltaAngle(d.object()->localEulerAngles().y, 0)); }

void hold(TestWorld& w, Key key, int frames) {
  w->system<InputSystem>()->reportKey(key, true);
  w.frames(frames);
  w->system<InputSystem>()->reportKey(key, false);
  w.frames(1);
}

TEST(DoorTemplateScene, APlayerLeaningOnTheClosedLeafIsNotInTheDoorway) {
  TestWorld w;
  w.load(doorwayLevel(false));
  w.frames(2);
  const objDoor& door = *w->find("Objects/Door")->getComponent<objDoor>();
  hold(w, Key::W, 90);  // walks up against the leaf
  ASSERT_GT(w->find("Player")->position().z, 1.4f);
  EXPECT_FALSE(door.PlayerCollision);
  hold(w, Key::E, 1);
  ASSERT_NE(door.doorStatus, 0);
  w.frames(60);  // the handle's 0.4 s, then the swing
  EXPECT_GT(openedBy(door), 60) << "swinging away at once";
}

TEST(DoorTemplateScene, ATouchOpenedDoorLetsThePlayerWalkThrough) {
  TestWorld w;
  w.load(doorwayLevel(true));
  w.frames(2);
  const objDoor& door = *w->find("Objects/Door")->getComponent<objDoor>();
  w->system<InputSystem>()->reportKey(Key::W, true);
  float opened = 0;
  for (int frame = 0; frame < 150; ++frame) {
    w.frames(1);
    opened = std::fmax(opened, openedBy(door));
  }
  EXPECT_GT(opened, 60) << "the touch opened it";
  EXPECT_GT(w->find("Player")->position().z, 2.6f) << "through the doorway";
}

TEST(DoorTemplateScene, APlayerInTheWayOfTheSwingHoldsTheOpenDoor) {
  TestWorld w;
  w.load(doorwayLevel(false));
  w.frames(2);
  objDoor& door = *w->find("Objects/Door")->getComponent<objDoor>();
  door.OpenDoorManual();  // swings to the front, along -z from the hinge
  w.frames(90);
  ASSERT_GT(openedBy(door), 89);
  SceneObject* player = w->find("Player");
  player->setPosition({0.6f, 0.98f, 1.4f});  // where the leaf sweeps as it closes
  w.frames(2);
  door.Action2();
  w.frames(90);
  EXPECT_TRUE(door.PlayerCollision);
  EXPECT_GT(openedBy(door), 45) << "the swing holds at the player";
  player->setPosition({0.5f, 0.98f, -1.0f});
  w.frames(90);
  EXPECT_FALSE(door.PlayerCollision);
  EXPECT_LT(openedBy(door), 0.1f) << "and closes once the player has left";
}

}  // namespace
}  // namespace gloam::test
