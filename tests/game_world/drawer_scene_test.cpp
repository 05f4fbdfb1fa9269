// Drawers: the slide out and back with its limits, the lock through the interactable, the stop
// against the player, and the way out for every facing.
#include <gtest/gtest.h>

#include "game/interaction/Interactable.h"
#include "game/world/objDrawer.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

// A chest of drawers' frame with the interactable, the drawer behaviour and a kinematic body; its
// first child is the drawer itself, with the trigger volume that meets the player. Beside it the
// game manager and a player capsule.
json drawerLevel(json drawerFields = json::object(), float yaw = 0, json playerPosition = {0, 1, -6}) {
  // The trigger volume is scaled with the box, so it is 1.1 * 0.5 = 0.55 deep and reaches 0.275 to
  // the front of the closed drawer.
  json drawer = object("Drawer",
                       {component("PhysicsBody", {{"isKinematic", true}}), source(nullptr),
                        component("Interactable"), component("objDrawer", std::move(drawerFields))},
                       {{"position", {0, 0.5, 0}},
                        {"rotation", {0, yaw, 0}},
                        {"children",
                         {object("Box",
                                 {component("BoxCollider"), component("MeshRenderer", {{"primitive", "Box"}}),
                                  component("BoxCollider", {{"isTrigger", true}, {"size", {1.1, 1.1, 1.1}}})},
                                 {{"scale", {0.6, 0.25, 0.5}}})}}});
  return {{"objects",
           {object("Management", {component("Management")}, {{"tag", "Management"}}),
            object("Objects", json::array(), {{"tag", "Objects"}}),
            object("Player", {component("CharacterController", {{"height", 1.8}, {"radius", 0.3}})},
                   {{"tag", "Playr"}, {"position", std::move(playerPosition)}}),
            drawer}}};
}

// Does not check for null, so a level has to be loaded first.
objDrawer& drawerOf(TestWorld& w) { return *w->find("Drawer")->getComponent<objDrawer>(); }
// Only the child moves while the frame stays put. Its local z is 0 when closed and grows more
// negative as it slides out.
Vector3 slid(TestWorld& w) { return w->find("Drawer/Box")->localPosition(); }

TEST(DrawerScene, SlidesOutAndBackStoppingJustShortOfEachEndAndIgnoresActionsMeanwhile) {
  TestWorld w;
  w.load(drawerLevel());
  // The open position is read only after the first frame has run.
  w.frames(1);
  objDrawer& d = drawerOf(w);
  EXPECT_EQ(d._OpenPosition, Vector3(0, 0, -0.6f));
  d.Action();
  // Both flags change within the call, before a frame has passed.
  EXPECT_TRUE(d._State);
  EXPECT_TRUE(d._Moving);
  w.frames(10);
  const Vector3 midway = slid(w);
  // Over half of the 0.6 is covered in ten frames, so the slide starts fast and slows towards its
  // end.
  EXPECT_LT(midway.z, -0.3f);
  d.Action();
  EXPECT_TRUE(d._State) << "a sliding drawer does not react";
  // The slide has to finish first, since an Action during it is ignored and the closing call below
  // would have no effect.
  w.frames(60);
  EXPECT_FALSE(d._Moving);
  // The slide ends once it is within kRestDistance, so the rest point lies a little inside each
  // end: above -0.6 when open, below 0 when closed. Code that looks for an open or closed drawer
  // should use _State, not compare positions.
  EXPECT_LE((slid(w) - d._OpenPosition).magnitude(), objDrawer::kRestDistance);
  EXPECT_NE(slid(w), d._OpenPosition) << "no snap to the end";
  EXPECT_GT(slid(w).z, -0.6f) << "never past the end";
  d.Action();
  EXPECT_FALSE(d._State);
  w.frames(60);
  EXPECT_LE(slid(w).magnitude(), objDrawer::kRestDistance);
  EXPECT_LT(slid(w).z, 0) << "never past the closed end";
}

TEST(DrawerScene, LockedThroughItsInteractableItDoesNotSlideUntilUnlocked) {
  TestWorld w;
  w.load(drawerLevel());
  w.frames(1);
  objDrawer& d = drawerOf(w);
  auto& interactable = *w->find("Drawer")->getComponent<Interactable>();
  // The lock is kept in the interactable, and the call must go through the interactable's Action
  // for this test to exercise it.
  d.LockDrawer();
  EXPECT_TRUE(interactable.locked);
  interactable.Action();
  w.frames(30);
  EXPECT_FALSE(d._State);
  // An exact comparison: a locked drawer has not moved at all.
  EXPECT_EQ(slid(w), Vector3::zero());
  d.UnlockDrawer();
  interactable.Action();
  EXPECT_TRUE(d._State);
  w.frames(30);
  EXPECT_LT(slid(w).z, -0.5f);
}

TEST(DrawerScene, StartsOpenWhenTheContentSaysSoWithoutASlide) {
  TestWorld w;
  w.load(drawerLevel({{"_State", true}, {"_OpenDistance", 0.4}}));
  w.frames(1);
  // Placed at the open position rather than slid there, so it is exactly -0.4, without the gap a
  // slide leaves.
  EXPECT_EQ(slid(w), Vector3(0, 0, -0.4f));
  EXPECT_FALSE(drawerOf(w)._Moving);
}

TEST(DrawerScene, BumpingIntoThePlayerStopsItHalfOpenAndTheNextActionClosesIt) {
  TestWorld w;
  // The player stands just in front of the drawer's way out.
  w.load(drawerLevel(json::object(), 0, {0, 1, -0.7}));
  w.frames(2);
  objDrawer& d = drawerOf(w);
  d.Action();
  // The player's capsule reaches from z -0.7 to -0.4 and the trigger's front starts at -0.275, so
  // they meet after about 0.125 of the 0.6 slide. They do not overlap beforehand, so the meeting
  // happens during the slide.
  w.frames(60);
  EXPECT_FALSE(d._Moving);
  // The state stays open although the drawer stopped partway, which is why the next Action closes
  // it instead of sliding on.
  EXPECT_TRUE(d._State);
  EXPECT_GT(slid(w).z, -0.5f) << "stopped where it met the player";
  d.Action();
  EXPECT_FALSE(d._State) << "the next action slides it back";
  w.frames(60);
  EXPECT_LE(slid(w).magnitude(), objDrawer::kRestDistance);
}

struct Facing {
  const char* name;
  float yaw;
};

class DrawerFacing : public ::testing::TestWithParam<Facing> {};

TEST_P(DrawerFacing, OpensToTheSameLocalPointForEveryAxisAlignedFacing) {
  TestWorld w;
  w.load(drawerLevel(json::object(), GetParam().yaw));
  w.frames(1);
  // The open position is local to the frame, so turning the frame must not change it. The
  // comparison is exact, which leaves no room for rounding from the rotation.
  EXPECT_EQ(drawerOf(w)._OpenPosition, Vector3(0, 0, -0.6f));
}

INSTANTIATE_TEST_SUITE_P(Table, DrawerFacing,
                         ::testing::Values(Facing{"AlongPlusZ", 0}, Facing{"AlongPlusX", 90}, Facing{"AlongMinusZ", 180},
                                           Facing{"AlongMinusX", 270}),
                         [](const ::testing::TestParamInfo<Facing>& info) { return std::string(info.param.name); });

TEST(DrawerScene, ASimulatedBodyLandingOnItIsACollisionThatDoesNotStopIt) {
  TestWorld w;
  json level = drawerLevel();
  // The crate starts above z -0.6, where the drawer slides out, and is added to the finished level
  // because the Drawer is simply the last entry in the list.
  level["objects"].push_back(object("Crate", {component("BoxCollider", {{"size", {0.2, 0.2, 0.2}}}), component("PhysicsBody")},
                                    {{"position", {0, 1.2, -0.6}}}));
  w.load(level);
  w.frames(1);
  drawerOf(w).Action();
  w.frames(60);
  // Proves that the crate did touch the drawer; without this the last check would also pass if it
  // had missed.
  EXPECT_TRUE(w.log.contains("Collision"));
  EXPECT_LE((slid(w) - drawerOf(w)._OpenPosition).magnitude(), objDrawer::kRestDistance) << "only the player stops it";
}

TEST(DrawerScene, PlaysOneOfItsTwoSoundsEachWayAndAnEmptyPickPlaysNothing) {
  TestWorld w;
  // The same clip fills both open slots, so either pick can be heard, while the close slots are
  // left empty.
  w.load(drawerLevel({{"doorOpenSound", "sounds/drawer_open.wav"}, {"doorOpenSound2", "sounds/drawer_open.wav"}}));
  w.frames(1);
  objDrawer& d = drawerOf(w);
  const AudioSource& s = *w->find("Drawer")->getComponent<AudioSource>();
  d.Action();
  EXPECT_TRUE(s.isPlaying()) << "both open picks hold a clip";
  // Waits for the slide to end, as the drawer would ignore the closing call while moving.
  w.frames(60);
  d.Action();
  w.frames(1);
  EXPECT_FALSE(s.isPlaying()) << "no close clips: silence";
}

}  // namespace
}  // namespace gloam::test::world
