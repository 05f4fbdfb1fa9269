// Physics through a headless world: queries, bodies, triggers, collisions and the controller.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/capsule_collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/physics/sphere_collider.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Runs physics without a display: tests place colliders, step the world with t.frames(), then cast
// rays or read positions and recorded events. Moved poses, changed layers and edited shape fields
// are given a step before they are queried, while switching an object off or on shows at once.
// Bodies are moved by the simulation, controllers by their own move() calls, once per frame.
// PhysicsListener components keep events as text such as "enter:Zone", which the tests count. This
// constant is the length of one frame, with which ControllerTest turns speeds into steps.
constexpr float kFrame = 1.0f / 60.0f;

TEST(PhysicsQueries, RayLengthCountsAHitAtExactlyTheMaximum) {
  TestWorld t;
  box(t.world(), "Wall", {0, 0, 5.5f}, {4, 4, 1});  // near face at z = 5
  const Vector3 origin{0, 0, 0};
  auto hit = Physics::raycast(origin, Vector3::forward(), 5);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5, 1e-4);
  EXPECT_EQ(hit->object->name, "Wall");
  // The normal points back towards the ray's origin, against its direction.
  EXPECT_NEAR(hit->normal.z, -1, 1e-4);
  EXPECT_NEAR(hit->point.z, 5, 1e-4);
  // A millimetre short of the face misses, so the hit above comes from an inclusive limit and not
  // from a loose tolerance.
  EXPECT_FALSE(Physics::raycast(origin, Vector3::forward(), 4.999f));
  EXPECT_FALSE(Physics::raycast(origin, Vector3::back(), 100));
  // Non-unit directions are normalised.
  ASSERT_TRUE(Physics::raycast(origin, {0, 0, 3}, 5));
}

TEST(PhysicsQueries, EveryShapeAnswersRaysAtItsScaledSurface) {
  TestWorld t;
  World& w = t.world();
  // Every object stands at z = 10 and they are 10 m apart in x, so a ray along z meets one of them
  // at most.
  auto place = [&](const char* name, float x, Vector3 scale) {
    SceneObject* o = w.createObject(name);
    o->setPosition({x, 0, 10});
    o->setLocalScale(scale);
    return o;
  };
  auto* sphere = place("Sphere", 0, {2, 2, 2})->addComponent<SphereCollider>();
  sphere->radius = 1;  // 2 after scaling
  auto* lying = place("Capsule", 10, {1, 1, 1})->addComponent<CapsuleCollider>();
  // The height includes the round ends: 4 m along z puts the near tip at 10 - 2 = 8.
  lying->direction = 2;  // along z: 4 long
  lying->height = 4;
  lying->radius = 0.5f;
  auto* offset = place("Offset", 20, {1, 1, 1})->addComponent<BoxCollider>();
  // The centre moves the box from its object: 10 - 3 - 0.5 = 6.5 to the near face, with a box 1 m
  // deep.
  offset->center = {0, 0, -3};
  auto quad = std::make_shared<MeshData>();
  // A square from -1 to 1; scaled by 3 at x = 30 it covers 27 to 33. That is why the ray at 32.5
  // hits and the one at 33.5 misses.
  quad->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  place("Mesh", 30, {3, 3, 3})->addComponent<MeshCollider>()->setMesh(quad);
  t.frames(2);  // shapes whose fields were set after joining are rebuilt by a step
  struct Case {
    float x;
    const char* name;
    float distance;
  };
  for (const Case& c : {Case{0, "Sphere", 8}, Case{10, "Capsule", 8}, Case{20, "Offset", 6.5f}, Case{30, "Mesh", 10},
                        Case{32.5f, "Mesh", 10}}) {
    auto hit = Physics::raycast({c.x, 0, 0}, Vector3::forward(), 50);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->object->name, c.name);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3) << c.name;
  }
  EXPECT_FALSE(Physics::raycast({33.5f, 0, 0}, Vector3::forward(), 50));
}

TEST(PhysicsQueries, MasksAndTriggersChooseWhatARaySees) {
  TestWorld t;
  World& w = t.world();
  // The four boxes stand one behind another at z = 2, 4, 6 and 8, so the name a ray returns tells
  // which nearer ones were left out.
  SceneObject* trigger = box(w, "Trigger", {0, 0, 2}, {2, 2, 0.5f}, true);
  SceneObject* enemy = box(w, "Enemy", {0, 0, 4}, {2, 2, 0.5f});
  enemy->layer = LayerMask::nameToLayer("Enemies");
  SceneObject* ignored = box(w, "Ignored", {0, 0, 6}, {2, 2, 0.5f});
  // Layer 2 is the one named "Ignore Raycast": the last case takes that name out of the mask and
  // then hits nothing.
  ignored->layer = 2;
  box(w, "Back", {0, 0, 8}, {2, 2, 0.5f});
  t.frames(1);  // layers changed after creation: the step takes them

  struct Case {
    bool settingHitsTriggers;
    int mask;
    QueryTriggers triggers;
    const char* expected;
  };
  const int all = LayerMask::kEverything;
  // UseSetting follows the world's queriesHitTriggers, while Collide and Ignore override it: row
  // three sees the trigger with the setting off, row four skips it with the setting on. Each mask
  // then removes layers; the last one drops those of all four boxes, so a null name stands for no
  // hit.
  const Case cases[] = {
      {true, LayerMask::kDefaultRaycastLayers, QueryTriggers::UseSetting, "Trigger"},
      {false, LayerMask::kDefaultRaycastLayers, QueryTriggers::UseSetting, "Enemy"},
      {false, LayerMask::kDefaultRaycastLayers, QueryTriggers::Collide, "Trigger"},
      {true, LayerMask::kDefaultRaycastLayers, QueryTriggers::Ignore, "Enemy"},
      {true, ~LayerMask::of({"Enemies", "Default"}), QueryTriggers::Ignore, "Ignored"},
      {true, LayerMask::of({"Default"}), QueryTriggers::Ignore, "Back"},
      {true, all & ~LayerMask::of({"Default", "Enemies", "Ignore Raycast"}), QueryTriggers::Collide, nullptr},
  };
  for (const Case& c : cases) {
    w.settings().queriesHitTriggers = c.settingHitsTriggers;
    auto hit = Physics::raycast({0, 0, 0}, Vector3::forward(), 20, c.mask, c.triggers);
    if (!c.expected) {
      // The message reads hit only when the expectation fails, which is just when there is a hit
      // to name.
      EXPECT_FALSE(hit) << hit->object->name;
      continue;
    }
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit->object->name, c.expected);
  }
  w.settings().queriesHitTriggers = true;
  auto every = Physics::raycastAll({0, 0, 0}, Vector3::forward(), 20, all);
  // All four boxes are returned, ordered from near to far.
  ASSERT_EQ(every.size(), 4u);
  EXPECT_EQ(every[0].object, trigger);
  EXPECT_EQ(every[3].object->name, "Back");
  EXPECT_EQ(LayerMask::nameToLayer("Player"), 11);
  EXPECT_EQ(LayerMask::nameToLayer("Nothing"), -1);
  // A name without a layer adds no bit, although nameToLayer gives -1 for it; only bits 0 and 11
  // are set.
  EXPECT_EQ(LayerMask::of({"Default", "Player", "Nothing"}), 1 | (1 << 11));
}

TEST(PhysicsQueries, OverlapSphereFindsTouchingCollidersByMask) {
  TestWorld t;
  World& w = t.world();
  // Near covers x = 0.7 to 1.7 and so reaches into the sphere of radius 1; Far begins at 2.5. Zone
  // covers -1.5 to -0.5 and is found unless triggers are ignored.
  box(w, "Near", {1.2f, 0, 0}, {1, 1, 1});
  box(w, "Far", {3, 0, 0}, {1, 1, 1});
  box(w, "Zone", {-1, 0, 0}, {1, 1, 1}, true);
  // Sorted, so that the checks don't depend on the order in which colliders are found.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->object()->name);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"Near", "Zone"}));
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1, LayerMask::kEverything, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Near"}));
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 1, LayerMask::of({"Player"})).empty());
  EXPECT_TRUE(Physics::overlapSphere({0, 10, 0}, 1).empty());
}

TEST(PhysicsColliders, FollowTheirObjectAndLeaveWhenSwitchedOffOrDestroyed) {
  TestWorld t;
  World& w = t.world();
  SceneObject* o = box(w, "Mover", {0, 0, 5}, {1, 1, 1});
  o->setPosition({10, 0, 5});
  t.frames(2);  // a fixed step takes the new pose
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vector3::forward(), 20));
  ASSERT_TRUE(Physics::raycast({10, 0, 0}, Vector3::forward(), 20));
  // A parent's move carries the child's collider along.
  SceneObject* holder = w.createObject("Holder");
  o->setParent(holder);
  // The child keeps its offset and moves from z = 5 to z = 8 with its parent, although its own
  // position is never set.
  holder->setPosition({0, 0, 3});
  t.frames(2);
  EXPECT_TRUE(Physics::raycast({10, 0, 0}, Vector3::forward(), 20));
  EXPECT_FALSE(Physics::raycast({10, 0, -3}, Vector3::forward(), 2));
  // No frame is stepped around the switches: a collider must leave and rejoin the queries at once.
  // Destroying the object is given a frame to take effect.
  o->setActive(false);
  EXPECT_FALSE(Physics::raycast({10, 0, 0}, Vector3::forward(), 20));
  o->setActive(true);
  EXPECT_TRUE(Physics::raycast({10, 0, 0}, Vector3::forward(), 20));
  w.destroy(o);
  t.frames(1);
  EXPECT_FALSE(Physics::raycast({10, 0, 0}, Vector3::forward(), 20));
}

TEST(PhysicsBodies, FallUnderGravityAndAnswerForcesAndImpulses) {
  TestWorld t;
  World& w = t.world();
  box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject* ball = w.createObject("Ball");
  ball->setPosition({0, 5, 0});
  ball->addComponent<SphereCollider>()->radius = 0.5f;
  auto* body = ball->addComponent<PhysicsBody>();
  body->mass = 2;
  // Half a second of free fall is about 1.2 m and 4.9 m/s, so from y = 5 both bounds below are
  // passed with room to spare.
  t.frames(30);
  EXPECT_LT(ball->position().y, 4.0f);
  EXPECT_LT(body->velocity().y, -3.0f);
  t.frames(180);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
  // A ray names the body's object.
  auto hit = Physics::raycast({0, 5, 0}, Vector3::down(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, ball);

  SceneObject* floating = w.createObject("Floating");
  floating->setPosition({5, 5, 0});
  floating->addComponent<SphereCollider>();
  auto* still = floating->addComponent<PhysicsBody>();
  still->useGravity = false;
  still->mass = 2;
  still->addForce({4, 0, 0}, ForceMode::Impulse);
  // An impulse changes the velocity at once by impulse over mass, 4 / 2 = 2, before any step. The
  // mass therefore has to be set first.
  EXPECT_NEAR(still->velocity().x, 2, 1e-4);
  t.frames(60);
  EXPECT_NEAR(floating->position().y, 5, 1e-3);
  // Sixty frames are one second at 2 m/s; the tolerance leaves room for a little damping.
  EXPECT_NEAR(floating->position().x, 5 + 2 * 1.0f, 0.1f);
  // Frozen positions stay put.
  still->constraints = PhysicsBody::FreezePosition;
  // One frame lets the body take the new constraint before its position is noted; without it, some
  // last drift could count as movement.
  t.frames(1);
  const Vector3 frozen = floating->position();
  // Unfrozen, this impulse would give 50 m/s upwards.
  still->addForce({0, 100, 0}, ForceMode::Impulse);
  t.frames(10);
  EXPECT_NEAR(floating->position().y, frozen.y, 1e-3);
}

TEST(PhysicsBodies, ChildCollidersFormOneCompoundAndKinematicBodiesFollowTheirObject) {
  TestWorld t;
  World& w = t.world();
  SceneObject* root = w.createObject("Crate");
  root->setPosition({0, 3, 0});
  SceneObject* part = w.createObject("Part");
  part->setParent(root);
  part->setLocalPosition({2, 0, 0});
  part->addComponent<BoxCollider>();
  auto* body = root->addComponent<PhysicsBody>();
  body->isKinematic = true;
  // A hit reports both levels: object is the root that carries the body, while collider still
  // leads to the child part. The ray works before any frame has been stepped.
  auto hit = Physics::raycast({2, 10, 0}, Vector3::down(), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, root);
  EXPECT_EQ(hit->collider->object(), part);
  // Moving only the root must take the child's shape along, from z = 0 to z = 4.
  root->setPosition({0, 3, 4});
  t.frames(2);
  EXPECT_TRUE(Physics::raycast({2, 10, 4}, Vector3::down(), 20));
  EXPECT_NEAR(root->position().y, 3, 1e-5);  // kinematic: no fall
}

TEST(PhysicsCollisions, EnterCarriesTheRelativeVelocityAndContacts) {
  TestWorld t;
  World& w = t.world();
  SceneObject* floor = box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto* floorEar = floor->addComponent<PhysicsListener>();
  SceneObject* ball = w.createObject("Ball");
  ball->setPosition({0, 3.5f, 0});
  ball->addComponent<SphereCollider>()->radius = 0.5f;
  ball->addComponent<PhysicsBody>();
  auto* ballEar = ball->addComponent<PhysicsListener>();
  t.frames(120);
  // The ball lies on the floor for the rest of the two seconds, yet the start of the contact is
  // reported only once to each side.
  ASSERT_EQ(ballEar->count("collide:Floor"), 1);
  ASSERT_EQ(floorEar->count("collide:Ball"), 1);
  // The ball's underside starts at 3.5 - 0.5 = 3 m, so it lands at the square root of 2 * 9.81 *
  // 3, about 7.7 m/s.
  const float impact = std::sqrt(2 * 9.81f * 3.0f);
  const Collision& c = ballEar->collisions.front();
  // The relative velocity is the other object's minus the listener's own: 0 - (-7.7) is positive
  // for the ball, and the floor gets the same value with its sign turned.
  EXPECT_NEAR(c.relativeVelocity.y, impact, 0.4f);
  ASSERT_FALSE(c.contacts.empty());
  // For the ball the normal points up, away from the floor.
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3);
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
  EXPECT_NEAR(floorEar->collisions.front().relativeVelocity.y, -impact, 0.4f);
}

TEST(PhysicsTriggers, ControllerWalkingInAndOutAndSwitchingOff) {
  TestWorld t;
  World& w = t.world();
  box(w, "Floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject* zone = box(w, "Zone", {0, 1, 5}, {2, 2, 2}, true);
  auto* zoneEar = zone->addComponent<PhysicsListener>();
  CharacterController* cc = controller(w, {0, 0, 0});
  auto* ear = cc->object()->addComponent<PhysicsListener>();
  auto walk = [&](Vector3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The small downward part holds the controller on the floor while it walks.
      cc->move(step + Vector3{0, -0.1f, 0});
      t.frames(1);
    }
  };
  // Eighty steps of 0.1 m lead to about z = 8, past the far side of the zone.
  walk({0, 0, 0.1f}, 80);  // through the zone (z 4..6) and out
  EXPECT_EQ(ear->count("enter:Zone"), 1);
  EXPECT_EQ(ear->count("exit:Zone"), 1);
  EXPECT_GT(ear->count("stay:Zone"), 3);
  EXPECT_EQ(zoneEar->count("enter:Player"), 1);
  EXPECT_EQ(zoneEar->count("exit:Player"), 1);
  // Twenty-five steps back lead to about z = 5.5, which is inside, so a second enter is due and no
  // exit yet.
  walk({0, 0, -0.1f}, 25);  // back inside
  EXPECT_EQ(ear->count("enter:Zone"), 2);
  zone->setActive(false);
  // Switching the zone off while the controller is inside sends the exit at once, without a frame;
  // the frames that follow must not send it again.
  EXPECT_EQ(ear->count("exit:Zone"), 2);
  t.frames(3);
  EXPECT_EQ(ear->count("exit:Zone"), 2);
  EXPECT_EQ(ear->count("enter:Zone"), 2);
}

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() { box(t.world(), "Floor", {0, -0.5f, 0}, {60, 1, 60}); }
  // Walks with gravity for a number of frames, as a player script does.
  void walk(CharacterController* cc, Vector3 perSecond, int frames) {
    for (int i = 0; i < frames; ++i) {
      // On the ground a steady -1 m/s keeps pressing the controller down, so that the next move
      // still finds the floor. In the air gravity adds up frame by frame, about 0.16 m/s each
      // time.
      fall = cc->isGrounded() ? -1.0f : fall - 9.81f * kFrame;
      cc->move((perSecond + Vector3{0, fall, 0}) * kFrame);
      t.frames(1);
    }
  }
  TestWorld t;
  // Downward speed carried from one walk() to the next, and shared by all controllers of a test.
  float fall = 0;
};

TEST_F(ControllerTest, WalksSlidesAlongAWallAndReportsHits) {
  CharacterController* cc = controller(t.world(), {0, 0, 0});
  walk(cc, {0, 0, 3}, 60);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->object()->position().z, 3, 0.1f);
  EXPECT_NEAR(cc->object()->position().y, 0.02f, 0.02f);
  EXPECT_NEAR(cc->velocity().z, 3, 0.1f);

  box(t.world(), "Wall", {0, 1, 5}, {20, 2, 1});  // near face at z = 4.5
  auto* ear = cc->object()->addComponent<PhysicsListener>();
  walk(cc, {3, 0, 3}, 60);
  const Vector3 p = cc->object()->position();
  // The wall's face is at 4.5, and the controller stops 0.5 short of it.
  EXPECT_NEAR(p.z, 4.0f, 0.05f);  // radius and skin off the wall
  EXPECT_GT(p.x, 2.0f);          // slid along it
  EXPECT_TRUE(cc->collisionFlags().sides);
  ASSERT_GT(ear->count("hit:Wall"), 0);
  for (const ControllerHit& h : ear->hits) {
    // The floor under the controller may report hits as well, so only those on the wall are
    // judged.
    if (h.object->name != "Wall") continue;
    EXPECT_NEAR(h.normal.z, -1, 1e-3);
    // The walk asks for equal x and z, so equal parts here show that the hit carries the direction
    // asked for, not the slide along the wall that came of it.
    EXPECT_NEAR(h.moveDirection.z, h.moveDirection.x, 1e-3);
    EXPECT_GT(h.moveLength, 0);
    EXPECT_EQ(h.controller, cc);
  }
}

TEST_F(ControllerTest, ClimbsStepsUpToStepOffsetOnly) {
  box(t.world(), "LowStep", {0, 0.1f, 3}, {2, 0.2f, 2});
  box(t.world(), "HighStep", {5, 0.25f, 3}, {2, 0.5f, 2});
  CharacterController* low = controller(t.world(), {0, 0, 0});
  walk(low, {0, 0, 2}, 90);
  // The step's top is at 0.2, and the controller rests about 0.02 above what it stands on.
  EXPECT_NEAR(low->object()->position().y, 0.22f, 0.03f);
  EXPECT_GT(low->object()->position().z, 2.5f);
  low->object()->setActive(false);

  CharacterController* high = controller(t.world(), {5, 0, 0});
  walk(high, {0, 0, 2}, 90);
  EXPECT_LT(high->object()->position().y, 0.05f);
  // The high step's face is at z = 2, and the controller is held 0.5 before it, as at a wall.
  EXPECT_NEAR(high->object()->position().z, 1.5f, 0.05f);
}

TEST_F(ControllerTest, WalksUpGentleSlopesAndHoldsOnSteepOnes) {
  // Both rise out of the floor at z = 4.
  ramp(t.world(), "Gentle", {0, 0, 4}, 25, {3, 0.2f, 8});
  ramp(t.world(), "Steep", {8, 0, 4}, 60, {3, 0.2f, 8});
  CharacterController* up = controller(t.world(), {0, 0, 0});
  // 150 frames at 3 m/s cover 7.5 m, about 3.5 m of it beyond the foot of the ramp. At 25 degrees
  // that is a rise of roughly 1.6 m, well over the 1 m asked for.
  walk(up, {0, 0, 3}, 150);
  EXPECT_GT(up->object()->position().y, 1.0f);
  up->object()->setActive(false);

  CharacterController* held = controller(t.world(), {8, 0, 0});
  walk(held, {0, 0, 3}, 150);
  // A small lift at the foot is allowed, but no climb.
  EXPECT_LT(held->object()->position().y, 0.35f);
  EXPECT_LT(held->object()->position().z, 4.0f);
}

TEST_F(ControllerTest, FallsLandsAndCrouchesUnderALowCeiling) {
  CharacterController* cc = controller(t.world(), {0, 4, 0});
  // Five frames of gravity add up to about -0.8 m/s, enough for the velocity check while still far
  // above the floor.
  walk(cc, {}, 5);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(cc->velocity().y, -0.5f);
  walk(cc, {}, 120);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->object()->position().y, 0.02f, 0.02f);

  box(t.world(), "Ceiling", {0, 2.0f, 4}, {4, 1, 2});  // underside at 1.5
  walk(cc, {0, 0, 2}, 60);
  EXPECT_LT(cc->object()->position().z, 2.6f);  // blocked standing
  cc->height = 1.2f;
  // The centre goes down to half the new height, so the capsule's foot stays at the object's
  // position; changing the height alone would shift it.
  cc->center = {0, 0.6f, 0};
  walk(cc, {0, 0, 2}, 120);
  EXPECT_GT(cc->object()->position().z, 5.0f);  // passed crouching
  // Jumping against the ceiling reports it above.
  SceneObject* lid = box(t.world(), "Lid", {0, 2.0f, 10}, {4, 1, 4});
  cc->object()->setPosition({0, 0.02f, 10});  // a teleport
  // The head is at about 1.22 and the lid's underside at 1.5, so a move of 1 m is cut short after
  // less than 0.3 m.
  const CollisionFlags f = cc->move({0, 1, 0});
  EXPECT_TRUE(f.above);
  // Feet plus height give the top of the capsule, which stays 0.02 below the lid.
  EXPECT_NEAR(cc->object()->position().y + 1.2f, 1.5f - 0.02f, 0.03f);
  (void)lid;
}

TEST_F(ControllerTest, FollowsAMovingParent) {
  SceneObject* platform = box(t.world(), "Platform", {0, 0.5f, 0}, {4, 1, 4});
  CharacterController* cc = controller(t.world(), {0, 1.02f, 0});
  cc->object()->setParent(platform);
  // Settles the controller on the platform, whose top is at y = 1, before the platform moves.
  walk(cc, {}, 10);
  platform->setPosition({3, 0.5f, 0});
  walk(cc, {}, 10);
  // The parent's shift of 3 m has to reach the controller although its own walk has no sideways
  // part; a controller that held on to its old place would stay at x = 0.
  EXPECT_NEAR(cc->object()->position().x, 3, 0.05f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST(PhysicsDebug, EnumeratesColliderLines) {
  TestWorld t;
  box(t.world(), "Box", {0, 0, 0}, {1, 1, 1});
  std::vector<DebugLine> lines;
  t->system<PhysicsWorld>()->debugLines(lines);
  // A box has twelve edges, so fewer lines could not outline it.
  EXPECT_GE(lines.size(), 12u);
}

}  // namespace
}  // namespace gloam::test
