// The breakable vase: whole below the breaking speed, one copy of its pieces above it, pieces that
// freeze and then vanish; content without its companions is refused.
#include <gtest/gtest.h>

#include "game/world/Destructible.h"
#include "game/world/Pickupable.h"
#include "runtime/core/content_error.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_body.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

// A vase standing on the floor and balls without gravity that a test throws at it.
json vaseScene(int balls = 1) {
  // The floor box is 1 high and centred at -0.5, which puts its top at y = 0.
  json objects = {object("Floor", {component("BoxCollider", {{"size", {20, 1, 20}}})}, {{"position", {0, -0.5, 0}}}),
                  {{"name", "Vase"}, {"template", "templates/Vase"}, {"position", {0, 0.25, 0}}}};
  // Ball 1 sits only 0.001 further back and 0.02 to the side of ball 0, so balls thrown at one
  // speed reach the vase almost together.
  for (int i = 0; i < balls; ++i)
    objects.push_back(object("Ball" + std::to_string(i),
                             {component("SphereCollider", {{"radius", 0.1}}),
                              component("PhysicsBody", {{"mass", 2}, {"useGravity", false}})},
                             {{"position", {-1.5 - 0.001 * i, 0.25, 0.02 * i}}}));
  return {{"objects", objects}};
}

// The copies of the fractured template in the scene.
std::vector<SceneObject*> pieceCopies(TestWorld& w) {
  // Looks at root objects only and compares just the start of the name, so a suffix on a copy does
  // not matter. The pointers do not own the copies and dangle once those are destroyed.
  std::vector<SceneObject*> found;
  for (const auto& r : w->roots())
    if (r->name.rfind("Vase_Fractured", 0) == 0) found.push_back(r.get());
  return found;
}

struct HitCase {
  const char* name;
  float speed;
  bool breaks;
};

class BreakableHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(BreakableHit, BreaksOnlyAboveTheBreakingSpeed) {
  TestWorld w;
  w.load(vaseScene());
  w.frames(30);  // the vase settles
  w->find("Ball0")->getComponent<PhysicsBody>()->setVelocity({GetParam().speed, 0, 0});
  // Even the slowest ball, at 5.4, covers about 3.6 in these 40 frames, well over the 1.5 to the
  // vase, so an unbroken vase was really hit.
  w.frames(40);
  EXPECT_EQ(w->find("Vase") == nullptr, GetParam().breaks);
  EXPECT_EQ(pieceCopies(w).size(), GetParam().breaks ? 1u : 0u);
}

// 5.4 and 5.6 sit close on either side of the limit; moving the breaking speed out of that gap
// fails one of the two rows.
INSTANTIATE_TEST_SUITE_P(Table, BreakableHit,
                         ::testing::Values(HitCase{"JustBelow", 5.4f, false}, HitCase{"JustAbove", 5.6f, true},
                                           HitCase{"Hard", 12, true}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(BreakableScene, APickupableOnAStaticObjectRemovesItself) {
  TestWorld w;
  // The cup differs from the statue only in not being static, which shows that the flag alone
  // causes the removal.
  w.load({{"objects", {object("Statue", {component("Pickupable")}, {{"static", true}}), object("Cup", {component("Pickupable")})}}});
  w.frames(2);
  EXPECT_EQ(w->find("Statue")->getComponent<Pickupable>(), nullptr);
  EXPECT_NE(w->find("Cup")->getComponent<Pickupable>(), nullptr);
}

TEST(BreakableScene, TwoHardHitsInOneStepMakeOneCopyWhosePiecesFreezeAndVanish) {
  TestWorld w;
  w.load(vaseScene(2));
  w.frames(30);
  for (int i = 0; i < 2; ++i) w->find("Ball" + std::to_string(i))->getComponent<PhysicsBody>()->setVelocity({9, 0, 0});
  // Steps one frame at a time so that brokeAt is within a frame of the break; the limit of 40 ends
  // the loop if the vase stays whole.
  for (int frame = 0; frame < 40 && pieceCopies(w).empty(); ++frame) w.frames(1);
  const double brokeAt = Time::time();
  // One more frame lets a second copy show itself, if the other ball's hit were to make one.
  w.frames(1);
  EXPECT_EQ(w->find("Vase"), nullptr);
  ASSERT_EQ(pieceCopies(w).size(), 1u) << "one copy for both hits";
  SceneObject* pieces = pieceCopies(w)[0];
  const auto bodies = pieces->getComponentsInChildren<PhysicsBody>();
  // The number of pieces is that of the fractured template, so the two must change together.
  ASSERT_EQ(bodies.size(), 13u);
  float moving = 0;
  // Takes the fastest piece, since some may hardly move.
  for (PhysicsBody* b : bodies) moving = std::max(moving, b->velocity().magnitude());
  EXPECT_GT(moving, 0.5f) << "the pieces fly off with the hit";
  // A Ref can tell later whether the object still exists; the raw pointer would stay non-null
  // after its destruction.
  Ref<SceneObject> kept = pieces;
  while (Time::time() < brokeAt + Destructible::kPiecesSettle + 0.1) w.frames(1);
  // The pieces lose their bodies and colliders but the object stays, so from here on they are only
  // a picture.
  EXPECT_TRUE(pieces->getComponentsInChildren<PhysicsBody>().empty()) << "frozen where they lie";
  EXPECT_TRUE(pieces->getComponentsInChildren<Collider>().empty());
  while (Time::time() < brokeAt + 29.5) w.frames(1);
  EXPECT_TRUE(kept);
  // The copy was alive at 29.5 s and must be gone a second later, which places its end between
  // 29.5 and 30.5 s after the break.
  w.frames(60);
  EXPECT_FALSE(kept) << "gone after removeShards seconds";
}

struct BadBreakable {
  const char* name;
  json components;
  const char* fault;
};

class BreakableContent : public ::testing::TestWithParam<BadBreakable> {};

TEST_P(BreakableContent, IsAContentErrorNamingThePlace) {
  TestWorld w;
  // A try block rather than EXPECT_THROW, because the file, the place and the fault of the error
  // are all checked.
  try {
    w.load({{"objects", {object("Jar", GetParam().components)}}});
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "Test");
    // Both rows put the Destructible second, hence index 1; a new row has to keep that order.
    EXPECT_EQ(e.where(), "objects[0].components[1]");
    EXPECT_NE(e.fault().find(GetParam().fault), std::string::npos) << e.what();
  }
}

// The first row has a plain body in place of the Pickupable, the second has the Pickupable but no
// template, so each lacks just one thing.
INSTANTIATE_TEST_SUITE_P(
    Table, BreakableContent,
    ::testing::Values(
        BadBreakable{"NoPickupable",
                     {component("PhysicsBody"),
                      component("Destructible", {{"fracturedTemplate", {{"template", "templates/Vase_Fractured"}}}})},
                     "needs a Pickupable"},
        BadBreakable{"NoFracturedTemplate", {component("Pickupable"), component("Destructible")}, "no fracturedTemplate"}),
    [](const ::testing::TestParamInfo<BadBreakable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gloam::test::world
