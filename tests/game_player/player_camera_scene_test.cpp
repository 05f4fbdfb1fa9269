/*
 * Checks what the player does to its camera: the blur fade, the post-processing switch, the eye
 * fades with the reticle, and the camera reset with and without VR. Each test loads a small player
 * rig into a TestWorld, calls the player's method and steps frames by hand where the effect takes
 * time. For the blur, BlurModel computes the expected radius beside the running fade; it has to be
 * stepped after each world frame with that frame's delta, or the two drift apart.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/player/Reticle.h"
#include "player_rig.h"
#include "runtime/render/camera.h"
#include "runtime/xr/screen_fader.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// The blur fade as described: the start point moves every frame, t grows by frame time over the
// fade's time after each frame, the radius snaps to the target within 0.00001, and nothing more
// happens once t reaches 1.
struct BlurModel {
  float r, target, time;
  float t = 0;
  bool done = false;
  // Set only when the radius came within the tolerance, while done is also set when t runs out, so
  // a test can tell how the fade ended.
  bool snapped = false;

  void first() { settle(); }
  void afterFrame(float delta) {
    if (done) return;
    t += delta / time;
    if (t >= 1) {
      done = true;
      return;
    }
    // Interpolates from the current radius, not from the start, so the steps build on each other:
    // towards 0.0035 in 5 s at 60 frames a second, t is 1/300 and then 2/300, and the radius goes
    // 0, 0.0000117, 0.0000349.
    r = mathf::lerp(r, target, t);
    settle();
  }

 private:
  void settle() {
    if (std::abs(r - target) < 0.00001f) {
      r = target;
      done = snapped = true;
    }
  }
};

// Steps world and model in turn until the model is done and returns the number of frames; the cap
// of 2000 ends the loop should the model never finish.
int runAgainstModel(TestWorld& w, Camera& cam, BlurModel& model) {
  int frames = 0;
  while (!model.done && frames < 2000) {
    w.frames(1);
    ++frames;
    model.afterFrame(Time::deltaTime());
    EXPECT_FLOAT_EQ(cam.blurRadius, model.r) << "frame " << frames;
  }
  return frames;
}

TEST(PlayerCamera, CreationSwitchesTheBlurOff) {
  TestWorld w;
  w.load(playerScene({}));
  Camera* cam = w->find("Player/Head/Eyes/Camera")->getComponent<Camera>();
  EXPECT_FALSE(cam->blur);
  EXPECT_EQ(cam->blurRadius, 0);
}

TEST(PlayerCamera, BlurOnAndOffApproachTheirTargetAndSnapExactly) {
  TestWorld w;
  Player& p = loadPlayer(w);
  Camera& cam = *p._postProcessor;

  p.BlurOn();
  EXPECT_TRUE(cam.blur);
  BlurModel on{0, 0.0035f, 5};
  on.first();
  int frames = runAgainstModel(w, cam, on);
  ASSERT_TRUE(on.snapped) << "the fade towards 0.0035 ends by snapping";
  EXPECT_EQ(cam.blurRadius, 0.0035f);
  EXPECT_TRUE(cam.blur);
  EXPECT_LT(frames, 300) << "well before t reaches 1";
  w.frames(30);
  EXPECT_EQ(cam.blurRadius, 0.0035f);

  p.BlurOff();
  EXPECT_TRUE(cam.blur) << "stays on while it fades out";
  BlurModel off{0.0035f, 0, 8};
  off.first();
  runAgainstModel(w, cam, off);
  ASSERT_TRUE(off.snapped);
  EXPECT_EQ(cam.blurRadius, 0);
  EXPECT_FALSE(cam.blur);
}

TEST(PlayerCamera, ANewBlurFadeReplacesTheRunningOne) {
  TestWorld w;
  Player& p = loadPlayer(w);
  Camera& cam = *p._postProcessor;
  p.BlurOn();
  w.frames(20);
  // After 20 frames the radius is about 0.0018, half way up, so the fade back has to start from
  // where the first one was interrupted.
  const float reached = cam.blurRadius;
  ASSERT_GT(reached, 0);
  ASSERT_LT(reached, 0.0035f);

  ASSERT_EQ(p.runningSequences(), 1);
  p.BlurOff();
  EXPECT_EQ(p.runningSequences(), 1) << "the fade towards 0.0035 is gone";
  BlurModel off{reached, 0, 8};
  off.first();
  float last = cam.blurRadius;
  for (int f = 0; f < 600 && !off.done; ++f) {
    w.frames(1);
    off.afterFrame(Time::deltaTime());
    EXPECT_FLOAT_EQ(cam.blurRadius, off.r);
    EXPECT_LE(cam.blurRadius, last) << "only the fade towards 0 writes";
    last = cam.blurRadius;
  }
  EXPECT_TRUE(off.snapped);
  w.frames(60);
  EXPECT_EQ(cam.blurRadius, 0);
  EXPECT_FALSE(cam.blur);
}

TEST(PlayerCamera, PostProcessingSwitchesAsAWhole) {
  TestWorld w;
  Player& p = loadPlayer(w);
  p.EnablePostProcessing();
  EXPECT_TRUE(p._postProcessor->postProcessing);
  p.DisablePostProcessing();
  EXPECT_FALSE(p._postProcessor->postProcessing);
}

TEST(PlayerCamera, EyesFadeEveryFaderAndSwitchTheReticle) {
  struct Case {
    void (Player::*op)();
    float fadeTime;
    bool open;
  };
  const Case cases[] = {{&Player::CloseEyes, 1, false},
                        {&Player::OpenEyes, 1, true},
                        {&Player::CloseEyesFast, 0.1f, false},
                        {&Player::OpenEyesFast, 0.1f, true}};
  // One world serves all cases, which alternate between closing and opening so that each fade
  // starts from the opposite state; loadPlayer leaves the eyes open for the first.
  TestWorld w;
  Player& p = loadPlayer(w);
  ASSERT_EQ(p._ScreenFades.size(), 1u);
  ScreenFader& fader = *p._ScreenFades[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fade time " << c.fadeTime << (c.open ? " open" : " close"));
    (p.*c.op)();
    EXPECT_FLOAT_EQ(fader.fadeTime, c.fadeTime);
    EXPECT_EQ(p._Reticle->_active, c.open);
    w.frames(static_cast<int>(c.fadeTime * 60) + 2);
    EXPECT_FLOAT_EQ(fader.alpha(), c.open ? 0.0f : 1.0f);
  }
}

TEST(PlayerCamera, ResetCameraClearsTheHeadYawOutsideVR) {
  for (bool withSettings : {false, true}) {
    SCOPED_TRACE(withSettings ? "touchscreen settings" : "no settings");
    TestWorld w;
    PlayerRigOptions o;
    if (withSettings) o.settings = json{{"useVR", false}};
    Player& p = loadPlayer(w, o);
    SceneObject* head = w->find("Player/Head");
    head->setLocalEulerAngles({10, 50, 0});
    p.ResetCamera();
    EXPECT_NEAR(head->localEulerAngles().x, 10, 1e-3);
    // Compared as an angle difference, since a yaw just below 360 also counts as zero.
    EXPECT_NEAR(mathf::deltaAngle(head->localEulerAngles().y, 0), 0, 1e-3);
  }
}

TEST(PlayerCamera, ResetCameraInVRTurnsThePlayerBackToTheStartingView) {
  TestWorld w;
  Player& p = loadPlayer(w, {.settings = json{{"useVR", true}}});
  SceneObject* cam = w->find("Player/Head/Eyes/Camera");
  const float start = cam->eulerAngles().y;
  SceneObject* head = w->find("Player/Head");
  head->setLocalEulerAngles({0, 70, 0});  // the headset turned the view
  p.ResetCamera();
  // The head keeps its 70 degrees, so the turn that brings the camera's world yaw back has to come
  // from outside the head.
  EXPECT_NEAR(mathf::deltaAngle(cam->eulerAngles().y, start), 0, 1e-2);
  EXPECT_NEAR(mathf::deltaAngle(head->localEulerAngles().y, 70), 0, 1e-3) << "the head keeps its own yaw";
}

}  // namespace
}  // namespace gloam::test
