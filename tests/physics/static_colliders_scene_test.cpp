// Static colliders cost a step nothing: Bullet recomputed every collider's bounds every step and
// so churned each static one out of its broadphase's tree of fixed leaves and back (16,000 at one
// spot took 9 s for the first step and milliseconds for each after). Bodies, controllers and
// triggers go on meeting them as before.
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world_impl.h"
#include "runtime/physics/sphere_collider.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

TEST(PhysicsStaticColliders, StayInBulletsTreeOfFixedLeavesAndStillMeetWhatMoves) {
  TestWorld t;
  World& w = t.world();
  box(w, "Floor", {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 300; ++i) box(w, "Heap", {8, 0.5f, 8}, {1, 1, 1});
  auto* gate = box(w, "Gate", {0, 1, 5}, {2, 2, 2}, true)->addComponent<PhysicsListener>();
  SceneObject* ball = w.createObject("Ball");
  ball->setPosition({-5, 3, 0});
  ball->addComponent<SphereCollider>()->radius = 0.5f;
  ball->addComponent<PhysicsBody>();
  CharacterController* cc = controller(w, {0, 0, 0});
  for (int i = 0; i < 80; ++i) {
    cc->move({0, -0.1f, 0.1f});  // through the gate (z 4..6) and out
    t.frames(1);
  }
  const btDbvtBroadphase& broadphase = w.system<PhysicsWorld>()->impl().broadphase;
  EXPECT_EQ(broadphase.m_sets[1].m_leaves, 302) << "the floor, the heap and the gate stand still";
  EXPECT_EQ(broadphase.m_sets[0].m_leaves, 2) << "the ball and the controller move";
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
  EXPECT_EQ(gate->count("enter:Player"), 1);
  EXPECT_EQ(gate->count("exit:Player"), 1);
  const auto onHeap = Physics::raycast({8, 5, 8}, Vector3::down(), 10);
  ASSERT_TRUE(onHeap);
  EXPECT_EQ(onHeap->object->name, "Heap");
}

}  // namespace
}  // namespace gloam::test
