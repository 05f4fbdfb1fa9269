// The simulated headset controller's mapping from keyboard, mouse and gamepad.
#include "runtime/xr/headset_controller.h"

#include <gtest/gtest.h>

#include "runtime/input/input_system.h"
#include "support/case_name.h"

namespace gloam::test {
namespace {

// Feeds scripted keys and gamepad axes through an InputSystem into a HeadsetController and checks
// the touchpad and buttons it reports. The table rows each get a new input system and controller
// and run for one frame, while the last test keeps one pair over three frames to follow press and
// release edges. Both keep the same order: report the input, begin the frame, then update the
// controller from it.
struct Mapping {
  const char* what;
  std::vector<Key> keys;
  float stickX, stickY, rightTrigger;
  // Centre is {0, 0}, left is x = -1 and up is y = 1. Diagonals are not normalised: W with D
  // expects {1, 1}.
  Vector2 touchpad;
  bool click, trigger, back;
};

class HeadsetMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(HeadsetMapping, InputGivesControllerState) {
  const Mapping& m = GetParam();
  InputSystem in;
  for (Key k : m.keys) in.reportKey(k, true);
  in.setGamepadAxis(Axis::JoystickX, m.stickX);
  in.setGamepadAxis(Axis::JoystickY, m.stickY);
  in.setGamepadAxis(Axis::JoystickRightTrigger, m.rightTrigger);
  in.beginFrame(1 / 60.0f);
  HeadsetController c;
  c.update(in);
  EXPECT_TRUE(c.connected());
  EXPECT_FLOAT_EQ(c.touchpad().x, m.touchpad.x) << m.what;
  EXPECT_FLOAT_EQ(c.touchpad().y, m.touchpad.y) << m.what;
  EXPECT_EQ(c.touchpadClick().held, m.click) << m.what;
  // The controller is new and sees a single frame, so a held click is also a fresh press and one
  // expected value serves both checks.
  EXPECT_EQ(c.touchpadClick().down, m.click) << m.what;
  EXPECT_EQ(c.trigger().held, m.trigger) << m.what;
  EXPECT_EQ(c.back().held, m.back) << m.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeadsetMapping,
    ::testing::Values(
        Mapping{"nothing", {}, 0, 0, 0, {0, 0}, false, false, false},
        Mapping{"left arrow presses the pad's left edge", {Key::LeftArrow}, 0, 0, 0, {-1, 0}, true, false, false},
        Mapping{"W and D press up right", {Key::W, Key::D}, 0, 0, 0, {1, 1}, true, false, false},
        Mapping{"space clicks the centre", {Key::Space}, 0.9f, 0, 0, {0, 0}, true, false, false},
        Mapping{"stick moves the thumb without a click", {}, -0.7f, 0.3f, 0, {-0.7f, 0.3f}, false, false, false},
        Mapping{"stick with A clicks there", {Key::JoystickButton0}, 0.3f, 0, 0, {0.3f, 0}, true, false, false},
        Mapping{"left mouse button is the trigger", {Key::Mouse0}, 0, 0, 0, {0, 0}, false, true, false},
        Mapping{"return is the trigger", {Key::Return}, 0, 0, 0, {0, 0}, false, true, false},
        Mapping{"right trigger past half way", {}, 0, 0, 0.6f, {0, 0}, false, true, false},
        Mapping{"right trigger below half way", {}, 0, 0, 0.4f, {0, 0}, false, false, false},
        Mapping{"right shoulder", {Key::JoystickButton10}, 0, 0, 0, {0, 0}, false, true, false},
        Mapping{"escape is Back", {Key::Escape}, 0, 0, 0, {0, 0}, false, false, true},
        Mapping{"gamepad B is Back", {Key::JoystickButton1}, 0, 0, 0, {0, 0}, false, false, true},
        Mapping{"gamepad Back is Back", {Key::JoystickButton4}, 0, 0, 0, {0, 0}, false, false, true}),
    [](const ::testing::TestParamInfo<Mapping>& info) { return caseName(info.param.what); });

TEST(HeadsetController, EdgesLastOneFrameAndADisconnectedControllerHoldsNothing) {
  InputSystem in;
  HeadsetController c;
  in.reportKey(Key::Escape, true);
  in.beginFrame(1 / 60.0f);
  c.update(in);
  EXPECT_TRUE(c.back().down);
  // Nothing new is reported, so Escape stays held while its down edge ends.
  in.beginFrame(1 / 60.0f);
  c.update(in);
  EXPECT_TRUE(c.back().held);
  EXPECT_FALSE(c.back().down);
  // Escape is still pressed here, so the release expected below comes from the disconnect alone.
  in.setScriptedControllerConnected(false);
  in.beginFrame(1 / 60.0f);
  c.update(in);
  EXPECT_FALSE(c.connected());
  EXPECT_FALSE(c.back().held);
  EXPECT_TRUE(c.back().up);
}

}  // namespace
}  // namespace gloam::test
