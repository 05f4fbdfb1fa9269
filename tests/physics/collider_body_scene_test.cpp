// A collider moves with the first body in its parents: moved under another body, by its own
// object or by one of its parents, or given a body on the way up, it rides with that body from
// the next step on, rays name that body, and its trigger contacts reach that body's behaviours.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_test_support.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_body.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Crate A at x = 0 and crate B at x = 10, both kinematic bodies; Holder under A, and Part under
// Holder with a box collider, at A's place. A trigger, the gate, stands 5 m along z from B.
struct Rig {
  SceneObject* a;
  SceneObject* b;
  SceneObject* holder;
  SceneObject* part;
};

SceneObject* crate(World& w, const std::string& name, Vector3 at) {
  SceneObject* o = w.createObject(name);
  o->setPosition(at);
  o->addComponent<PhysicsBody>()->isKinematic = true;
  o->addComponent<PhysicsListener>();
  return o;
}

Rig rig(World& w) {
  Rig r{crate(w, "A", {0, 0, 0}), crate(w, "B", {10, 0, 0}), w.createObject("Holder"), w.createObject("Part")};
  r.holder->setParent(r.a, false);
  r.part->setParent(r.holder, false);
  r.part->addComponent<BoxCollider>();
  r.holder->addComponent<PhysicsListener>();
  box(w, "Gate", {10, 0, 5}, {2, 2, 2}, true);
  return r;
}

struct Move {
  const char* what;
  std::function<void(Rig&)> move;
  // The object of the body that carries the part afterwards, or the part's own without one.
  const char* carrier;
};

class ColliderBody : public ::testing::TestWithParam<Move> {};

SceneObject* byName(const Rig& r, const std::string& name) {
  for (SceneObject* o : {r.a, r.b, r.holder, r.part})
    if (o->name == name) return o;
  return nullptr;
}

TEST_P(ColliderBody, RidesWithTheFirstBodyInItsParentsFromTheNextStep) {
  TestWorld t;
  Rig r = rig(t.world());
  t.frames(2);
  ASSERT_EQ(Physics::raycast({0, 5, 0}, Vector3::down(), 10)->object, r.a);
  GetParam().move(r);
  r.part->setPosition({10, 0, 0});  // in B's place, wherever it hangs now
  t.frames(2);
  SceneObject* carrier = byName(r, GetParam().carrier);
  const auto hit = Physics::raycast({10, 5, 0}, Vector3::down(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, carrier) << "a ray names the object of the body it moves with";
  // The body glides into the gate and carries the part along; without one, A's glide leaves it.
  const bool carried = carrier->getComponent<PhysicsBody>() != nullptr;
  SceneObject* mover = carried ? carrier : r.a;
  for (int frame = 0; frame < 30; ++frame) {
    mover->setPosition(mover->position() + Vector3(0, 0, 5.0f / 30));
    t.frames(1);
  }
  const auto atTheGate =
      Physics::raycast({10, 5, 5}, Vector3::down(), 10, LayerMask::kDefaultRaycastLayers, QueryTriggers::Ignore);
  EXPECT_EQ(atTheGate && atTheGate->collider->object() == r.part, carried);
  if (carried) {
    EXPECT_EQ(carrier->getComponent<PhysicsListener>()->count("enter:Gate"), 1) << "the body's behaviours hear it";
  }
  EXPECT_EQ(r.a->getComponent<PhysicsListener>()->count("enter:Gate"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ColliderBody,
    ::testing::Values(Move{"the part moved under B", [](Rig& r) { r.part->setParent(r.b); }, "B"},
                      Move{"its holder moved under B", [](Rig& r) { r.holder->setParent(r.b); }, "B"},
                      Move{"its holder given a body of its own",
                           [](Rig& r) { r.holder->addComponent<PhysicsBody>()->isKinematic = true; }, "Holder"},
                      Move{"its holder moved out to the scene's root", [](Rig& r) { r.holder->setParent(nullptr); }, "Part"}),
    [](const ::testing::TestParamInfo<Move>& info) { return caseName(info.param.what); });

}  // namespace
}  // namespace gloam::test
