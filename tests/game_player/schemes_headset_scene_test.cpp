// The headset mode: the hand-held controller's touchpad moves the player, a click at its left or
// right edge snap-turns the head behind two short blinks, a click elsewhere toggles running.
#include <gtest/gtest.h>

#include "game/player/OculusMovement.h"
#include "game/player/RBCharacterController.h"
#include "player_rig.h"
#include "runtime/input/input_system.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr_system.h"

namespace gloam::test {
namespace {

struct Headset {
  TestWorld w;
  Player* player = nullptr;
  OculusMovement* oculus = nullptr;
  RBCharacterController* controller = nullptr;
  SceneObject* head = nullptr;
  ScreenFader* fader = nullptr;
  InputSystem* input = nullptr;

  Headset() {
    player = &loadPlayer(w);
    // The device is loaded before the controls are set up, so InitControlsOculusVR already runs
    // with the headset present.
    w->system<XRSystem>()->loadDevice("oculus");
    player->InitControlsOculusVR();
    SceneObject& o = *w->find("Player");
    oculus = o.getComponent<OculusMovement>();
    controller = o.getComponent<RBCharacterController>();
    head = w->find("Player/Head/Eyes");
    fader = w->find("Player/Head/Eyes/Camera")->getComponent<ScreenFader>();
    input = w->system<InputSystem>();
    w.frames(2);
  }
  // The touchpad pressed at (x, y), as the left stick and the A button play it.
  void press(float x, float y) {
    // These calls only set the input state; the movement sees it in the next frame, so a test
    // steps at least one frame after a press or a release.
    input->setGamepadAxis(Axis::JoystickX, x);
    input->setGamepadAxis(Axis::JoystickY, y);
    input->reportKey(Key::JoystickButton0, true);
  }
  void release() {
    input->setGamepadAxis(Axis::JoystickX, 0);
    input->setGamepadAxis(Axis::JoystickY, 0);
    input->reportKey(Key::JoystickButton0, false);
  }
  // In degrees from 0 up to 360: a turn of 45 to the left reads 315, not -45.
  float yaw() const { return head->localEulerAngles().y; }
};

TEST(SchemesHeadsetScene, EdgeClickTurnsTheHeadBehindTwoShortBlinks) {
  struct Case {
    const char* name;
    float x;
    float yaw;
  };
  for (const Case& c : {Case{"left", -0.7f, 315}, Case{"right", 0.9f, 45}}) {
    SCOPED_TRACE(c.name);
    Headset h;
    h.press(c.x, 0);
    h.w.frames(1);
    EXPECT_TRUE(h.oculus->wait);
    EXPECT_FLOAT_EQ(h.controller->_MoveInput.x, c.x < 0 ? -1 : 1) << "the click also moves sideways";
    h.release();

    // -1 means not seen yet. The loop gives up after 30 frames, and a turn or an opening that
    // never came then fails the time checks below, as -1 / 60 is far from 0.1.
    int turnedAt = -1, openedAt = -1;
    float alphaAtTurn = 0;
    for (int frame = 1; frame <= 30 && openedAt < 0; ++frame) {
      h.w.frames(1);
      // The alpha is taken in the very frame in which the new yaw first shows, because the eyes
      // begin to open again right after it.
      if (turnedAt < 0 && std::abs(h.yaw() - c.yaw) < 1e-3f) turnedAt = frame, alphaAtTurn = h.fader->alpha();
      if (turnedAt >= 0 && !h.oculus->wait) openedAt = frame;
      if (turnedAt < 0) {
        EXPECT_NEAR(h.yaw(), 0, 1e-3f) << frame;
      }
    }
    // A blink of 0.1 s is 6 frames, and the tolerance of one and a half frames accepts 5 to 7.
    EXPECT_NEAR(turnedAt / 60.0f, 0.1f, 1.5f / 60) << "the head turns after the first blink";
    EXPECT_NEAR(alphaAtTurn, 1, 1e-3f) << "behind closed eyes";
    EXPECT_NEAR((openedAt - turnedAt) / 60.0f, 0.1f, 1.5f / 60) << "the touchpad waits for the second blink";
    EXPECT_NEAR(h.fader->alpha(), 0, 1e-3f) << "the eyes are open again";
    EXPECT_FALSE(h.oculus->_isRunning);
  }
}

TEST(SchemesHeadsetScene, TouchpadIsIgnoredDuringATurnAndHeldPressesMove) {
  Headset h;
  h.press(-0.7f, 0);
  h.w.frames(3);  // the press is held through the turn
  EXPECT_EQ(h.controller->_MoveInput, Vector3()) << "ignored while turning";
  // With the 3 frames above this makes 23, well past the two blinks of about 6 frames each. The
  // press was never released, so it must not count as a second click.
  h.w.frames(20);
  EXPECT_FALSE(h.oculus->wait);
  EXPECT_FLOAT_EQ(h.controller->_MoveInput.x, -1) << "held after the turn: moving sideways";
  EXPECT_NEAR(h.yaw(), 315, 1e-3f) << "one turn only";
}

TEST(SchemesHeadsetScene, CentreClickTogglesRunningAndDeadZonesShapeTheInput) {
  Headset h;
  // 0.3 is too far from the edge to turn the head, so the click toggles running. It still moves
  // the player sideways, while the 0.05 is small enough to be cut to 0.
  h.press(0.3f, 0.05f);
  h.w.frames(1);
  EXPECT_TRUE(h.oculus->_isRunning);
  EXPECT_FLOAT_EQ(h.controller->_actMaxSpeed, 3.6f);
  EXPECT_FALSE(h.oculus->wait) << "no turn";
  EXPECT_NEAR(h.controller->_MoveInput.x, 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(h.controller->_MoveInput.y, 0);
  h.w.frames(5);
  EXPECT_TRUE(h.oculus->_isRunning) << "a held press toggles once";

  struct Pad {
    float x, y;
    Vector2 expected;
  };
  // Beyond 0.55 a value snaps to full deflection with its sign kept, so 0.56 gives 1 and -0.56
  // gives -1, while 0.55 itself passes unchanged. Each axis is shaped on its own.
  for (const Pad& p : {Pad{0.3f, 0.6f, {0.3f, 1}}, Pad{-0.2f, -0.56f, {-0.2f, -1}}, Pad{0.56f, 0.55f, {1, 0.55f}},
                       Pad{-0.5f, -0.4f, {-0.5f, -0.4f}}}) {
    h.input->setGamepadAxis(Axis::JoystickX, p.x);
    h.input->setGamepadAxis(Axis::JoystickY, p.y);
    h.w.frames(1);
    EXPECT_NEAR(h.controller->_MoveInput.x, p.expected.x, 1e-4f) << p.x;
    EXPECT_NEAR(h.controller->_MoveInput.y, p.expected.y, 1e-4f) << p.y;
  }

  // The button has to come up before the next press can count as a new click, which switches
  // running off again.
  h.release();
  h.w.frames(1);
  EXPECT_EQ(h.controller->_MoveInput, Vector3());
  h.press(0, 0);
  h.w.frames(1);
  EXPECT_FALSE(h.oculus->_isRunning);
  EXPECT_FLOAT_EQ(h.controller->_actMaxSpeed, 2.9f);
}

TEST(SchemesHeadsetScene, FrozenControllerIsNotMoved) {
  Headset h;
  h.press(0.4f, 0.9f);
  h.w.frames(1);
  ASSERT_FLOAT_EQ(h.controller->_MoveInput.y, 1);
  h.controller->Disable();
  h.release();
  h.w.frames(1);
  EXPECT_FLOAT_EQ(h.controller->_MoveInput.y, 1) << "not even the zero vector";
}

}  // namespace
}  // namespace gloam::test
