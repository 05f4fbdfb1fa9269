// What the moving capsule does to the world around it: platform volumes that carry the player,
// and loose crates pushed along or pressed down.
#include <gtest/gtest.h>

#include <algorithm>

#include "movement_rig.h"

namespace gloam::test::movement {
namespace {

// A kinematic lift 4 x 4 with its top at y = 0, and above it a volume that carries the player.
json lift(const char* volumeTag) {
  json l = box("Lift", {0, -0.1, 0}, {4, 0.2, 4}, json::array({component("PhysicsBody", {{"isKinematic", true}})}));
  l["children"] = {{{"name", "Ride"},
                    {"tag", volumeTag},
                    {"position", {0, 1.1, 0}},
                    {"components", {component("BoxCollider", {{"size", {3, 2, 3}}, {"isTrigger", true}})}}}};
  return l;
}

long countLines(const TestWorld& w, const std::string& line) {
  return std::count(w.log.lines().begin(), w.log.lines().end(), line);
}

TEST(MovementContactsScene, PlatformVolumeCarriesThePlayerUntilItLeaves) {
  TestWorld w;
  // Solid ground ahead of the lift, where the player steps off.
  w.load({{"objects", {lift("PlayerPlatform"), floor({0, -0.5, 11}, {20, 1, 18}), player()}}});
  Rig p = rig(w);
  SceneObject* liftObject = w->find("Lift");
  w.frames(3);
  ASSERT_TRUE(p.movement->_onPlatform);
  EXPECT_EQ(p.object->parent(), w->find("Lift/Ride"));
  EXPECT_EQ(countLines(w, "OnPlatform"), 1);

  const Vector3 start = p.object->position();
  for (int i = 1; i <= 60; ++i) {
    liftObject->setPosition({0.02f * i, -0.1f, 0});
    w.frames(1);
  }
  EXPECT_NEAR(p.object->position().x - start.x, 1.2f, 0.01f) << "the player rides along";
  EXPECT_NEAR(p.object->position().y, start.y, 0.01f);
  EXPECT_EQ(countLines(w, "OnPlatform"), 1) << "staying in the volume does not parent again";

  p.movement->Move({0, 1, 0});
  w.frames(60);
  EXPECT_FALSE(p.movement->_onPlatform);
  EXPECT_EQ(p.object->parent(), nullptr);
  EXPECT_EQ(countLines(w, "LeavePlatform"), 1);
  EXPECT_GT(p.object->position().z, 2.5f);
  EXPECT_NEAR(p.object->position().x - start.x, 1.2f, 0.01f) << "detaching keeps the world pose";
}

TEST(MovementContactsScene, UntaggedVolumeCarriesNobody) {
  TestWorld w;
  w.load({{"objects", {lift("Untagged"), player()}}});
  Rig p = rig(w);
  w.frames(10);
  EXPECT_FALSE(p.movement->_onPlatform);
  EXPECT_EQ(p.object->parent(), nullptr);
  EXPECT_FALSE(w.log.contains("OnPlatform"));
}

// A loose crate without gravity, so that only the push changes its velocity.
json crate(json center) {
  return box("Crate", std::move(center), {1, 1, 1},
             json::array({component("PhysicsBody", {{"mass", 2}, {"useGravity", false}, {"constraints", 56}})}));
}

// Steps frames with no more pushing until the simulation has applied the force once.
Vector3 velocityAfterNextStep(TestWorld& w, PhysicsBody& body) {
  for (int i = 0; i < 3 && body.velocity() == Vector3::zero(); ++i) w.frames(1);
  return body.velocity();
}

TEST(MovementContactsScene, WalkingIntoALooseCratePushesWithTwiceThePlayersVelocity) {
  TestWorld w;
  // The crate's near face is 0.11 ahead of the capsule: the move of one frame reaches it.
  w.load({{"objects", {floor(), player(), crate({0, 1.2, 1.11})}}});
  Rig p = rig(w);
  auto* body = w->find("Crate")->getComponent<PhysicsBody>();
  w.frames(2);
  p.movement->Move({0, 1, 0});
  w.frames(1);
  const Vector3 pushed = p.capsule->velocity();
  ASSERT_GT(pushed.z, 0.5f) << "the capsule moved up to the crate";
  p.movement->Move({0, 0, 0});
  const Vector3 v = velocityAfterNextStep(w, *body);
  // A continuous force over one step of 0.02 s on a mass of 2.
  const Vector3 expected = pushed * 2 * 0.02f / 2;
  EXPECT_NEAR(v.x, expected.x, 1e-4f);
  EXPECT_NEAR(v.y, expected.y, 1e-4f);
  EXPECT_NEAR(v.z, expected.z, 1e-4f);
}

TEST(MovementContactsScene, SteppingDownOntoALooseCratePressesItDownWithTenTimesTheWeight) {
  TestWorld w;
  // The player's capsule hangs 0.05 above the crate's top.
  w.load({{"objects", {player({0, 1.55, 0}), crate({0, 0, 0})}}});
  Rig p = rig(w);
  auto* body = w->find("Crate")->getComponent<PhysicsBody>();
  w.frames(1);
  ASSERT_TRUE(p.capsule->isGrounded()) << "the capsule landed on the crate";
  // Only the landing pushes: no more moves, no more pushes.
  p.object->getComponent<PushRigidbodys>()->setEnabled(false);
  const Vector3 v = velocityAfterNextStep(w, *body);
  EXPECT_NEAR(v.x, 0, 1e-5f);
  EXPECT_NEAR(v.y, -60 * 0.02f / 2, 1e-4f);
  EXPECT_NEAR(v.z, 0, 1e-5f);
}

}  // namespace
}  // namespace gloam::test::movement
