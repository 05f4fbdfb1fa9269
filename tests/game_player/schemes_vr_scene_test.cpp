// Head-gaze walking: the camera's downward pitch starts and stops walking and fades between the
// walking and running limits; the limit is 0 after start-up and after every stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/player/VRMovement.h"
#include "schemes_rig.h"

namespace gloam::test::schemes {
namespace {

// Puts a player with VRMovement in a scene, pitches the camera and watches how walking starts,
// stops and changes speed. Gaze owns the world and keeps plain pointers into it, so they are valid
// only as long as the Gaze itself. look() sets the angle and runs frames; the tests then read the
// moveForward flag, the speed limit, the input and the capsule's velocity. These can disagree:
// moveForward may be set while a limit of 0 holds the player still.
struct Gaze {
  TestWorld w;
  RBCharacterController* controller = nullptr;
  VRMovement* vr = nullptr;
  CharacterController* capsule = nullptr;
  SceneObject* camera = nullptr;

  explicit Gaze(json fields = json::object(), float pitch = 0) {
    w.load(scene(component("VRMovement", std::move(fields)), pitch));
    SceneObject& player = *w->find("Player");
    controller = player.getComponent<RBCharacterController>();
    vr = player.getComponent<VRMovement>();
    capsule = player.getComponent<CharacterController>();
    camera = w->find("Player/Head/Camera");
  }
  void look(float pitch, int frames) {
    camera->setLocalEulerAngles({pitch, 0, 0});
    w.frames(frames);
  }
  // Leaves out the vertical part, so settling on the floor doesn't count as walking.
  float speed() const { return std::hypot(capsule->velocity().x, capsule->velocity().z); }
  // Compares whole lines, so a longer message that contains the word isn't counted.
  long count(const std::string& line) { return std::count(w.log.lines().begin(), w.log.lines().end(), line); }
};

// The pitches step through the bands: 20 degrees walks, 40 runs, 20 walks again and 10 stops. The
// forward input is about 0.34 at 20 degrees and 0.64 at 40.
TEST(SchemesVRScene, PitchStartsRunsWalksAndStops) {
  Gaze g(json::object(), 20);
  g.w.frames(30);
  EXPECT_TRUE(g.vr->moveForward);
  EXPECT_FLOAT_EQ(g.controller->_actMaxSpeed, 0) << "no fade has run yet";
  EXPECT_NEAR(g.speed(), 0, 1e-4f);
  EXPECT_NEAR(g.controller->_MoveInput.y, std::sin(20 * kDegToRad), 1e-4f) << "the sine of the pitch";

  g.look(40, 1);
  EXPECT_EQ(g.count("RunMode"), 1);
  EXPECT_FALSE(g.vr->_Walkmode);
  g.w.frames(60);
  EXPECT_EQ(g.count("RunMode"), 1) << "logged once per switch";
  EXPECT_NEAR(g.controller->_actMaxSpeed, 3.6f, 0.1f);
  EXPECT_GT(g.speed(), 2);
  EXPECT_NEAR(g.controller->_MoveInput.y, std::sin(40 * kDegToRad), 1e-4f);

  g.look(20, 1);
  EXPECT_EQ(g.count("WalkMode"), 1);
  EXPECT_TRUE(g.vr->_Walkmode);
  g.w.frames(60);
  EXPECT_NEAR(g.controller->_actMaxSpeed, 2.9f, 0.1f);
  EXPECT_TRUE(g.vr->moveForward);
  EXPECT_GT(g.speed(), 0.5f);

  g.look(10, 1);
  EXPECT_FALSE(g.vr->moveForward);
  EXPECT_FLOAT_EQ(g.controller->_actMaxSpeed, 0);
  EXPECT_EQ(g.controller->_MoveInput, Vector3());
  g.w.frames(2);
  EXPECT_NEAR(g.speed(), 0, 1e-4f);
}

TEST(SchemesVRScene, LookingTooFarDownStopsAndStartsAgainWithoutSpeed) {
  Gaze g;
  g.look(40, 60);
  ASSERT_GT(g.speed(), 1);
  // One frame is enough, because a stop sets the limit to 0 at once instead of fading it.
  g.look(75, 1);
  EXPECT_FALSE(g.vr->moveForward);
  EXPECT_FLOAT_EQ(g.controller->_actMaxSpeed, 0);
  g.look(50, 10);
  EXPECT_TRUE(g.vr->moveForward);
  EXPECT_FLOAT_EQ(g.controller->_actMaxSpeed, 0) << "still in run mode, so no new fade";
  EXPECT_EQ(g.count("RunMode"), 1);
}

TEST(SchemesVRScene, BlockedMovementAndTheTouchButton) {
  Gaze g;
  g.look(40, 60);
  g.vr->AllowMovement(false);
  g.w.frames(1);
  EXPECT_EQ(g.controller->_MoveInput, Vector3());
  EXPECT_TRUE(g.vr->moveForward) << "blocked, not stopped";
  g.vr->AllowMovement(true);
  g.w.frames(1);
  EXPECT_GT(g.controller->_MoveInput.y, 0.5f);

  Gaze t(json{{"UseTouchButton", true}});
  t.look(40, 5);
  EXPECT_FALSE(t.vr->moveForward) << "the gaze does not start walking";
  // Action() toggles: the first call starts walking, the second stops it and clears the limit
  // inside the call, with no frame between.
  t.vr->Action();
  t.w.frames(1);
  EXPECT_TRUE(t.vr->moveForward);
  EXPECT_GT(t.controller->_MoveInput.y, 0.5f);
  t.look(5, 1);
  EXPECT_TRUE(t.vr->moveForward) << "nor does it stop it";
  t.vr->Action();
  EXPECT_FALSE(t.vr->moveForward);
  EXPECT_FLOAT_EQ(t.controller->_actMaxSpeed, 0);
}

}  // namespace
}  // namespace gloam::test::schemes
