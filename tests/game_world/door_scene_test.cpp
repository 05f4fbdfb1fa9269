// Hinged doors: the side they open to from where the player stands, the doorway hold, closing by
// events, the touch-opened door's self-closing, the handle clip; the simple and the garage door.
#include <gtest/gtest.h>

#include <cmath>

#include "door_rig.h"
#include "game/interaction/Interactable.h"
#include "game/world/Door.h"
#include "game/world/GarageDoor.h"
#include "runtime/core/content_error.h"
#include "runtime/animation/animation_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/clip_player.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics_body.h"

namespace gloam::test {
namespace {

// Within a tenth of a degree, across the 0/360 seam.
::testing::AssertionResult atYaw(const objDoor& d, float expected) {
  // Takes the shortest way round the circle: a yaw of 359.95 against an expected 0 differs by
  // 0.05, where plain subtraction would give 359.95.
  const float difference = std::fabs(mathf::deltaAngle(doorYaw(d), expected));
  if (difference < 0.1f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "yaw " << doorYaw(d) << ", expected " << expected;
}

TEST(DoorScene, OpensAwayFromThePlayer) {
  struct Case {
    const char* name;
    float yaw;
    nlohmann::json fields;
    nlohmann::json player;
    // The first number is the facing the door works out from its yaw: 1 for +z, 2 for -z, 3 for -x
    // and 4 for +x. The second is the state after opening: 1 when the player was in front, 2
    // otherwise, and 0 is closed.
    int direct, status;
    float openYaw;
  };
  using nlohmann::json;
  // Normally state 1 adds 90 degrees to the closed yaw and state 2 takes 90 away, so 90 becomes
  // 180 from the front and 270 becomes 180 from behind. The inverted rows turn this round: 180
  // goes to 90 from the front. With one way set, the state still tells the sides apart, but both
  // swing to 90.
  const Case cases[] = {
      {"front faces +z, player in front", 0, json::object(), {0.5, 1, 3}, 1, 1, 90},
      {"front faces +z, player behind", 0, json::object(), {0.5, 1, -3}, 1, 2, 270},
      {"front faces +z, player in line", 0, json::object(), {3, 1, 0}, 1, 2, 270},
      {"front faces +x, player in front", 90, json::object(), {3, 1, 0}, 4, 1, 180},
      {"front faces -x, player behind", 270, json::object(), {3, 1, 0}, 3, 2, 180},
      {"yaw 180 inverted, from the front", 180, {{"invertDoorOpen", true}}, {0, 1, -3}, 2, 1, 90},
      {"yaw 180 inverted, from the back", 180, {{"invertDoorOpen", true}}, {0, 1, 3}, 2, 2, 270},
      {"one way, from the front", 180, {{"invertDoorOpen", true}, {"_OnlyOneWay", true}}, {0, 1, -3}, 2, 1, 90},
      {"one way, from the back", 180, {{"invertDoorOpen", true}, {"_OnlyOneWay", true}}, {0, 1, 3}, 2, 2, 90},
      {"turned a little, front still +z", 30, json::object(), {0, 1, 3}, 1, 1, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    w.load(doorLevel({hingedDoor({.yaw = c.yaw, .door = c.fields})}, c.player));
    // The facing is worked out once the scene runs, so it can be read only after a frame.
    w.frames(1);
    objDoor& d = doorNamed(w, "Door");
    EXPECT_EQ(d.direct, c.direct);
    EXPECT_TRUE(atYaw(d, c.yaw)) << "placed closed and left so";
    // Opened through the interactable, as a player would, while the closing below calls the door
    // directly; both must lead to the same behaviour.
    d.getComponent<Interactable>()->Action();
    EXPECT_EQ(d.doorStatus, c.status) << "the status changes when the swing starts";
    w.frames(30);
    // 30 frames are half a second, and more than 80 of the 90 degrees must be done by then. The
    // full swing gets another 60 frames before the exact angle is checked.
    EXPECT_GT(std::fabs(mathf::deltaAngle(doorYaw(d), c.yaw)), 80) << "most of the way after half a second";
    w.frames(60);
    EXPECT_TRUE(atYaw(d, c.openYaw));
    EXPECT_FALSE(d.moving);
    d.Action();
    EXPECT_EQ(d.doorStatus, 0);
    w.frames(90);
    EXPECT_TRUE(atYaw(d, c.yaw));
  }
}

TEST(DoorScene, ThePlayerInTheDoorwayHoldsTheDoor) {
  TestWorld w;
  w.load(doorLevel({hingedDoor({})}, {0.5, 1, 4}));
  w.frames(1);
  objDoor& d = doorNamed(w, "Door");
  d.Action();
  w.frames(90);
  // The rest of the test needs a fully open door, so a failure here stops it instead of giving
  // misleading results further down.
  ASSERT_TRUE(atYaw(d, 90));
  // Into the doorway, which has swung with the door to lie along -x of the hinge... so the player
  // stands where the open panel is.
  w->find("Player")->setPosition({0, 1, -0.45f});
  // The trigger volume is centred 0.45 along the panel and turns with the hinge; at a yaw of 90
  // that centre is at z = -0.45, where the player now is. The frames let physics report the
  // contact.
  w.frames(2);
  ASSERT_TRUE(d.PlayerCollision);
  EXPECT_TRUE(w.log.contains("PlayerEnter"));
  d.Action();
  EXPECT_EQ(d.doorStatus, 1) << "the action does nothing while the player is in the doorway";
  // State and swing are separate: this changes the state at once, while the rotation waits for the
  // doorway to clear.
  d.Action2();
  EXPECT_EQ(d.doorStatus, 0) << "an event still closes it";
  w.frames(30);
  EXPECT_TRUE(atYaw(d, 90)) << "but the swing holds";
  w->find("Player")->setPosition({0.5, 1, 4});
  // Nothing is called again after the player leaves: the pending close carries on by itself and
  // reaches the closed yaw.
  w.frames(90);
  EXPECT_TRUE(w.log.contains("PlayerExit"));
  EXPECT_TRUE(atYaw(d, 0));
}

TEST(DoorScene, OpenDoorManualSwingsOverToTheFrontSide) {
  TestWorld w;
  w.load(doorLevel({hingedDoor({})}, {0.5, 1, -4}));
  w.frames(1);
  objDoor& d = doorNamed(w, "Door");
  d.Action();
  w.frames(90);
  ASSERT_TRUE(atYaw(d, 270));
  // The door is already open to the back, at 270, with state 2. The manual call always picks state
  // 1, so the panel travels 180 degrees to 90 and is given 120 frames instead of the usual 90.
  d.OpenDoorManual();
  EXPECT_EQ(d.doorStatus, 1);
  w.frames(120);
  EXPECT_TRUE(atYaw(d, 90));
  // Unlocked explicitly first, so that the check after LockDoor shows a real change whatever the
  // field's default is.
  d.getComponent<Interactable>()->locked = false;
  d.LockDoor();
  EXPECT_TRUE(d.getComponent<Interactable>()->locked);
  d.UnlockDoor();
  EXPECT_FALSE(d.getComponent<Interactable>()->locked);
}

// The avatar collider touches the door; the door opens and closes by itself at the first check
// that finds the player more than 1.7 away along the ground, whatever the height.
TEST(DoorScene, ATouchOpenedDoorClosesOnceThePlayerWalksAway) {
  TestWorld w;
  // The player starts at x 0.5, z -1.6, which is about 1.68 from the hinge along the ground: just
  // inside 1.7, so the door does not close again as soon as it has been touched.
  w.load(doorLevel({hingedDoor({.interactable = {{"interactOnCollision", true}}})}, {0.5, 1, -1.6}));
  SceneObject* avatar = w->createObject("Avatar");
  avatar->setTag("AvCollider");
  avatar->setPosition({0.5, 1, -3});
  // The avatar is a separate object from the player. It opens the door by touching it, whereas the
  // distance for closing is measured to the player, which is why the two are moved independently
  // here.
  avatar->addComponent<BoxCollider>()->isTrigger = true;
  avatar->addComponent<PhysicsBody>()->isKinematic = true;
  w.frames(2);
  objDoor& d = doorNamed(w, "Door");
  ASSERT_TRUE(d.onCollision);
  avatar->setPosition({0.5, 1, -0.5f});
  w.frames(2);
  ASSERT_EQ(d.doorStatus, 2) << "touched from behind";
  // Taking the avatar away for a full second does not close the door, as the player is still
  // within reach.
  avatar->setPosition({0.5, 1, -3});
  w.frames(60);
  d.Action();
  EXPECT_EQ(d.doorStatus, 2) << "the action never closes a touch-opened door";
  // High above, but within reach along the ground: stays open.
  w->find("Player")->setPosition({0.5, 9, -1.5f});
  w.frames(30);
  EXPECT_EQ(d.doorStatus, 2);
  // Now about 1.87 from the hinge along the ground, counting the 0.5 sideways, and so beyond the
  // limit.
  w->find("Player")->setPosition({0.5, 1, -1.8f});
  w.frames(5);
  EXPECT_EQ(d.doorStatus, 2) << "1.8 from the hinge along the ground, checked within 0.1 s plus a frame";
  // Nine frames since the move, or 0.15 s, which is more than the 0.1 s between checks plus one
  // frame.
  w.frames(4);
  EXPECT_EQ(d.doorStatus, 0);
  w.frames(90);
  EXPECT_TRUE(atYaw(d, 0));
}

TEST(DoorScene, TheHandleClipPlaysBeforeASwingFromRest) {
  TestWorld w;
  w.load(doorLevel({hingedDoor({.handleClip = true})}, {0.5, 1, 4}));
  w.frames(1);
  objDoor& d = doorNamed(w, "Door");
  ClipPlayer& handle = *d.getComponent<ClipPlayer>();
  d.Action();
  EXPECT_TRUE(handle.isPlaying());
  // 20 frames are a third of a second, short of the 0.4 s wait. Ten more make half a second, so
  // the swing has then been running for about 0.1 s.
  w.frames(20);
  EXPECT_TRUE(atYaw(d, 0)) << "the door waits 0.4 s for the handle";
  EXPECT_FALSE(d.moving);
  w.frames(10);
  ASSERT_TRUE(d.moving);
  const float halfway = doorYaw(d);
  EXPECT_GT(halfway, 1);
  // Stopped by hand so that the check after the next action can tell whether the clip was started
  // again.
  handle.stop();
  d.Action();  // reversed from where it is, without the handle
  EXPECT_FALSE(handle.isPlaying());
  w.frames(1);
  // A single frame is enough to see the yaw fall, which shows that a reversal in mid-swing skips
  // the 0.4 s wait.
  EXPECT_LT(doorYaw(d), halfway);
}

TEST(DoorScene, ADoorWithoutItsInteractableIsAContentError) {
  TestWorld w;
  try {
    w.load({{"objects", {{{"name", "Bare"}, {"components", {doorPart("objDoor")}}}}}});
    // Reached only if the load did not throw; without it a missing error would let the test pass.
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.fault(), "objDoor needs an Interactable on its object");
    // The error must also say where in the content the fault lies, down to the index of the object
    // and its component.
    EXPECT_NE(e.where().find("objects[0].components[0]"), std::string::npos) << e.what();
  }
}

TEST(DoorScene, SimpleAndGarageDoorsFollowTheEKeyInRange) {
  TestWorld w;
  w.load({{"objects",
           {{{"name", "Simple"}, {"components", {doorPart("Door", {{"playerInRange", true}})}}},
            {{"name", "OutOfRange"}, {"components", {doorPart("Door")}}},
            {{"name", "Fixed"}, {"static", true}, {"components", {doorPart("Door", {{"playerInRange", true}})}}},
            {{"name", "Garage"},
             {"children", {{{"name", "Panel"}}}},
             {"components",
              {doorPart("Animator", {{"controller", "animations/GarageDoor.json"}}),
               doorPart("GarageDoor", {{"playerInRange", true}})}}}}}});
  // The static door removes its own component during this first frame and logs that once, so the
  // later lookup of Door on Fixed has to give null.
  w.frames(1);
  EXPECT_EQ(std::count(w.log.lines().begin(), w.log.lines().end(),
                       "This door Fixed has been set to static and won't be openable. Doorscript has been removed."),
            1);
  // The key is down for exactly one frame. The release is only reported here and takes effect in
  // the frames the caller runs next, so two presses need frames between them to count as two.
  auto press = [&] {
    w->system<InputSystem>()->reportKey(Key::E, true);
    w.frames(1);
    w->system<InputSystem>()->reportKey(Key::E, false);
  };
  press();
  w.frames(60);
  auto* simple = w->find("Simple")->getComponent<Door>();
  EXPECT_TRUE(simple->isOpen());
  // The looser tolerance allows for a door still easing towards its final angle after a second.
  EXPECT_NEAR(w->find("Simple")->localEulerAngles().y, 90, 0.6f);
  EXPECT_NEAR(w->find("OutOfRange")->localEulerAngles().y, 0, 1e-3f);
  EXPECT_EQ(w->find("Fixed")->getComponent<Door>(), nullptr);
  EXPECT_NEAR(w->find("Fixed")->localEulerAngles().y, 0, 1e-3f);
  auto* garage = w->find("Garage")->getComponent<GarageDoor>();
  // The garage door does not move the panel itself: it sets this animator parameter, and the
  // controller's state does the lifting.
  EXPECT_TRUE(garage->anim->getBool("openDoor"));
  EXPECT_GT(w->find("Garage/Panel")->localPosition().y, 1.5f) << "the content's state lifts the panel";
  // The same key toggles, so a second press must bring both doors back to closed.
  press();
  w.frames(60);
  EXPECT_FALSE(simple->isOpen());
  EXPECT_FALSE(garage->anim->getBool("openDoor"));
}

}  // namespace
}  // namespace gloam::test
