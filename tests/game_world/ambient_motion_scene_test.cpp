// The ambient motions: a flickering picture and an object gliding between two positions.
#include <gtest/gtest.h>

#include "game/world/FlickerSprite.h"
#include "game/interaction/objSpriteBtn.h"
#include "game/world/MoveTo.h"
#include "runtime/core/random.h"
#include "runtime/render/sprite_renderer.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

TEST(AmbientMotionScene, FlickerDimsWithinItsRangeAndRestoresTheOriginalColour) {
  TestWorld w;
  // A fixed seed repeats the same pauses and alphas on every run.
  Random::seed(11);
  w.load({{"objects",
           {object("Sign", {component("SpriteRenderer", {{"color", {0.9, 0.2, 0.1, 0.8}}}),
                            component("FlickerSprite", {{"_spriteRen", "Sign"}, {"_minBrightness", 0.1},
                                                        {"_maxBrightness", 0.4}})})}}});
  const SpriteRenderer& sprite = *w->find("Sign")->getComponent<SpriteRenderer>();
  int flickers = 0, restores = 0;
  bool dim = false;
  double dimSince = 0, litSince = 0;
  // One minute at 60 frames a second. The sprite is sampled after every frame, and the counters
  // move only when it changes between lit and dim.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    w.frames(1);
    const Color c = sprite.color;
    EXPECT_FLOAT_EQ(c.r, 0.9f);
    EXPECT_FLOAT_EQ(c.b, 0.1f);
    // An exact comparison works because the original alpha is put back unchanged and lies outside
    // the flicker range of 0.1 to 0.4.
    const bool nowDim = c.a != 0.8f;
    if (nowDim && !dim) {
      ++flickers;
      EXPECT_GE(c.a, 0.1f);
      EXPECT_LE(c.a, 0.4f);
      // Changes are seen only at frame boundaries, so a measured span may differ a little from the
      // real one; two frames of slack cover both ends.
      EXPECT_GE(Time::time() - litSince, 0.3 - 2 * kFrame) << "a pause comes first";
      dimSince = Time::time();
    }
    if (!nowDim && dim) {
      ++restores;
      EXPECT_GE(Time::time() - dimSince, 0.1 - 2 * kFrame);
      EXPECT_LE(Time::time() - dimSince, 0.5 + 2 * kFrame);
      litSince = Time::time();
    }
    dim = nowDim;
  }
  // A pause of 0.3 to 3 s and a flicker of 0.1 to 0.5 s: a minute holds from 17 to 150 of them.
  EXPECT_GE(flickers, 17);
  // The shortest cycle is 0.3 + 0.1 = 0.4 s and 60 / 0.4 = 150; the longest is 3 + 0.5 = 3.5 s and
  // 60 / 3.5 is a little over 17.
  EXPECT_LE(flickers, 150);
  // The minute may end in the middle of a flicker, which leaves one without its restore.
  EXPECT_GE(restores, flickers - 1);
}

TEST(AmbientMotionScene, GlideCoversNearlyTheWholeWayAndBackInItsTime) {
  TestWorld w;
  w.load({{"objects",
           {object("Root", json::array(), {{"position", {5, 0, 0}}, {"children",
            {object("Panel", {component("MoveTo", {{"_TargetPosition", {0, 2, 0}}, {"time", 1}})},
                    {{"position", {0, 1, 0}}})}}})}}});
  SceneObject* panel = w->find("Root/Panel");
  auto* move = panel->getComponent<MoveTo>();
  w.frames(1);
  // The start position is remembered in local terms: the parent stands at x = 5, yet x is 0 here.
  EXPECT_EQ(move->_OriginalPosition, Vector3(0, 1, 0));
  move->MoveToTargetPosition();
  EXPECT_EQ(panel->localPosition(), Vector3(0, 1, 0)) << "the first step sets the start";
  w.frames(30);
  // Halfway through a glide of one second from y = 1 to y = 2.
  EXPECT_NEAR(panel->localPosition().y, 1.5f, 0.02f);
  w.frames(40);
  const float rested = panel->localPosition().y;
  EXPECT_LT(rested, 2.0f) << "the target itself is never set";
  // The way is 1 unit in 1 second, so a frame covers about kFrame units and the last step ends
  // within two frames' worth of the target.
  EXPECT_GT(rested, 2.0f - 2 * kFrame);
  w.frames(30);
  EXPECT_EQ(panel->localPosition().y, rested) << "the glide ended";
  move->MoveToOriginalPosition();
  w.frames(70);
  EXPECT_GT(panel->localPosition().y, 1.0f);
  EXPECT_LT(panel->localPosition().y, 1.0f + 2 * kFrame);
  move->SetPosition({0, 3, 0});
  EXPECT_EQ(panel->position(), Vector3(5, 3, 0)) << "positions are local";
}

// Level content binds the jump to a place as it binds the glides: an event list that calls it loads.
TEST(AmbientMotionScene, AnEventListPutsTheObjectStraightAtAPosition) {
  TestWorld w;
  json call = {{"target", "Root/Panel"}, {"type", "MoveTo"}, {"method", "SetPosition"}, {"arg", {0, 3, 0}}};
  w.load({{"objects",
           {object("Root", json::array(), {{"position", {5, 0, 0}}, {"children", {object("Panel", {component("MoveTo")})}}}),
            object("Button", {component("objSpriteBtn", {{"myEvent", {call}}})})}}});
  w.frames(1);
  // Fires the event list, which finds MoveTo and SetPosition by name and passes the three numbers
  // as the position.
  w->find("Button")->getComponent<objSpriteBtn>()->Action();
  EXPECT_EQ(w->find("Root/Panel")->position(), Vector3(5, 3, 0));
}

TEST(AmbientMotionScene, TwoGlidesAtOnceBothSetThePositionEveryFrame) {
  TestWorld w;
  w.load({{"objects", {object("Box", {component("MoveTo", {{"_TargetPosition", {4, 0, 0}}, {"time", 2}})})}}});
  SceneObject* box = w->find("Box");
  auto* move = box->getComponent<MoveTo>();
  w.frames(1);
  move->MoveToTargetPosition();
  w.frames(30);
  // The first glide has run 30 of its 120 frames. Starting another does not cancel it, so two
  // sequences are now counted.
  move->MoveToPosition({-4, 0, 0}, 1);
  EXPECT_EQ(move->runningSequences(), 2);
  // The second glide needed 60 frames and is over; the first stands at 100 of 120 and ends during
  // the 60 frames that follow.
  w.frames(70);
  EXPECT_EQ(move->runningSequences(), 1) << "the shorter glide ended first";
  w.frames(60);
  EXPECT_EQ(move->runningSequences(), 0);
}

}  // namespace
}  // namespace gloam::test::world
