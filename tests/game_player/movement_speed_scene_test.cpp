// The movement controller on real physics: speed limits along the camera's heading, damping,
// the frozen state, the constant downward pull and the speed fade.
#include <gtest/gtest.h>

#include "movement_rig.h"

namespace gloam::test::movement {
namespace {

// One row of the table: input.x is sideways and input.y forward, cameraEuler holds pitch in x and
// yaw in y, in degrees. Only x and z of expected are compared; the vertical speed has its own
// check.
struct SpeedCase {
  const char* name;
  Vector3 input;
  bool run;
  bool damped;
  Vector3 cameraEuler;
  Vector3 expected;  // velocity along the ground
};

TEST(MovementSpeedScene, InputBecomesLimitedVelocityAlongTheFlattenedCameraHeading) {
  // The limit applies to the length of the velocity, not to each axis: 2.9 / 1.414 = 2.05 on both
  // axes is again 2.9 along the diagonal.
  const float walk = 2.9f, run = 3.6f, diagonal = walk / std::sqrt(2.0f);
  const SpeedCase cases[] = {
      {"forward walking", {0, 1, 0}, false, false, {0, 0, 0}, {0, 0, walk}},
      {"forward running", {0, 1, 0}, true, false, {0, 0, 0}, {0, 0, run}},
      {"diagonal walking keeps the length", {1, 1, 0}, false, false, {0, 0, 0}, {diagonal, 0, diagonal}},
      {"diagonal running keeps the length",
       {-1, 1, 0}, true, false, {0, 0, 0}, {-run / std::sqrt(2.0f), 0, run / std::sqrt(2.0f)}},
      {"small input stays below the limit", {0, 0.3f, 0}, false, false, {0, 0, 0}, {0, 0, 1.5f}},
      {"z of the input is not read", {0, 0.3f, 9}, false, false, {0, 0, 0}, {0, 0, 1.5f}},
      {"damped backward is a third", {0, -1, 0}, false, true, {0, 0, 0}, {0, 0, -walk / 3}},
      {"damped sideways is a half", {1, 0, 0}, false, true, {0, 0, 0}, {walk / 2, 0, 0}},
      {"damped forward is full", {0, 1, 0}, false, true, {0, 0, 0}, {0, 0, walk}},
      {"undamped backward is full", {0, -1, 0}, false, false, {0, 0, 0}, {0, 0, -walk}},
      {"looking down keeps the speed", {0, 1, 0}, false, false, {70, 0, 0}, {0, 0, walk}},
      {"looking up keeps the speed", {0, 1, 0}, false, false, {-80, 0, 0}, {0, 0, walk}},
      {"heading follows the camera's yaw", {0, 1, 0}, false, false, {30, 90, 0}, {walk, 0, 0}},
      {"sideways follows the camera's right", {1, 0, 0}, false, false, {0, 90, 0}, {0, 0, -walk}},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    w.load({{"objects",
             {floor(), player({0, kStandY, 0}, {c.cameraEuler.x, c.cameraEuler.y, c.cameraEuler.z})}}});
    Rig p = rig(w);
    p.movement->_dampXMovement = c.damped;
    if (c.run) p.movement->RunSpeed();
    p.movement->Move(c.input);
    // Move was called once; the controller holds on to that input, so twenty frames walk on it
    // without another call.
    w.frames(20);
    EXPECT_TRUE(p.movement->_isGrounded);
    const Vector3 v = p.capsule->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f) << "the floor holds the pull";
    EXPECT_NEAR(p.object->position().y, kStandY, 1e-3f);
  }
}

TEST(MovementSpeedScene, SpeedsAreTakenFromTheMaximumAtCreation) {
  TestWorld w;
  json p = player();
  // Index 1 is the RBCharacterController because player() lists it second; with another order
  // these fields would land in a different component. The run speed is a sum: 2 + 1.5 = 3.5.
  p["components"][1]["fields"]["_maxSpeed"] = 2;
  p["components"][1]["fields"]["_addMaxSpeedRun"] = 1.5;
  w.load({{"objects", {floor(), p}}});
  RBCharacterController* m = rig(w).movement;
  EXPECT_FLOAT_EQ(m->_walkSpeed, 2);
  EXPECT_FLOAT_EQ(m->_runSpeed, 3.5f);
  EXPECT_FLOAT_EQ(m->_actMaxSpeed, 2);
  // The ground test sits 0.1 above the bottom of the capsule where the player was created.
  EXPECT_EQ(m->_GroundCheckPosition, Vector3(0, kStandY - 0.9f, 0));
  m->RunSpeed();
  EXPECT_FLOAT_EQ(m->_actMaxSpeed, 3.5f);
  m->SetSpeed(0);
  m->Move({0, 1, 0});
  w.frames(5);
  EXPECT_NEAR(rig(w).capsule->velocity().magnitude(), 0, 1e-4f) << "a limit of 0 holds the player";
}

// At 200 units a second one frame drops 3.33 units: 40, 36.67, 33.33. The floor is reached after
// about twelve frames, so thirty more leave the capsule at rest, while the ground point still
// hangs near the starting height and finds nothing.
TEST(MovementSpeedScene, PullIsAConstantVerticalSpeedAndTheGroundPointStaysWhereItWas) {
  TestWorld w;
  w.load({{"objects", {floor(), player({0, 40, 0})}}});
  Rig p = rig(w);
  w.frames(1);
  EXPECT_FALSE(p.movement->_isGrounded);
  EXPECT_NEAR(p.object->position().y, 40 - 200 * kFrame, 1e-3f);
  w.frames(1);
  EXPECT_NEAR(p.object->position().y, 40 - 2 * 200 * kFrame, 1e-3f) << "the fall does not accelerate";
  EXPECT_NEAR(p.capsule->velocity().y, -200, 0.05f);
  w.frames(30);
  EXPECT_NEAR(p.object->position().y, kStandY, 0.01f);
  EXPECT_FALSE(p.movement->_isGrounded) << "the ground point was fixed high in the air";
}

TEST(MovementSpeedScene, FrozenControllerNeitherMovesNorFallsAndKeepsTheInput) {
  TestWorld w;
  w.load({{"objects", {floor(), player({0, 5, 0})}}});
  Rig p = rig(w);
  // Frozen before the first frame, since a single frame of the pull would already move the player
  // off y = 5 and break the exact comparison below.
  p.movement->Disable();
  p.movement->Move({0, 1, 0});
  w.frames(30);
  EXPECT_EQ(p.object->position(), Vector3(0, 5, 0));
  EXPECT_EQ(p.capsule->velocity(), Vector3::zero());
  EXPECT_FALSE(p.movement->active);

  p.movement->Enable();
  w.frames(1);
  EXPECT_NEAR(p.capsule->velocity().z, 2.9f, 1e-3f) << "the last input takes effect on release";
  EXPECT_LT(p.object->position().y, 5);
}

TEST(MovementSpeedScene, SpeedFadeRunsFrameByFrameAndStopsShortOfItsTarget) {
  TestWorld w;
  w.load({{"objects", {floor(), player()}}});
  RBCharacterController* m = rig(w).movement;
  m->FadeToSpeed(false, 0.8f);
  EXPECT_FLOAT_EQ(m->_actMaxSpeed, 2.9f) << "the first step sets t = 0";
  w.frames(24);
  // 0.8 s is 48 frames, so 24 frames give t = 0.5 and half of the 0.7 between walking and running:
  // 3.25.
  EXPECT_NEAR(m->_actMaxSpeed, 2.9f + 0.7f * 24 / 48, 1e-4f);
  w.frames(40);
  EXPECT_EQ(m->runningSequences(), 0);
  // The value for t = 1 is not written. With the last step at t = 47/48 the speed is 3.585, 0.0146
  // short of 3.6, which is why the tolerance is 0.015.
  EXPECT_NEAR(m->_actMaxSpeed, 3.6f, 0.015f);
  EXPECT_LE(m->_actMaxSpeed, 3.6f + 1e-5f);

  // Back to walking; a second fade replaces the first, and WalkSpeed ends it at once.
  m->FadeToSpeed(true, 0.8f);
  w.frames(5);
  m->FadeToSpeed(true, 2);
  EXPECT_EQ(m->runningSequences(), 1);
  w.frames(5);
  m->WalkSpeed();
  EXPECT_EQ(m->runningSequences(), 0);
  // Ten further frames would show a fade that is still writing; the speed has to stay at walking.
  w.frames(10);
  EXPECT_FLOAT_EQ(m->_actMaxSpeed, 2.9f);
}

}  // namespace
}  // namespace gloam::test::movement
