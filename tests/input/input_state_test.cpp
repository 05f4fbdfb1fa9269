// The per-frame input state: key edges, axes from keys and sticks, touches, the pointer, gamepads.
#include <gtest/gtest.h>

#include "runtime/input/input_script.h"
#include "runtime/input/input_system.h"

namespace gloam::test {
namespace {

// Drives InputSystem directly, without a world: device reports are made between frames, beginFrame
// turns them into the state of that frame, and the queries read it. Each check therefore follows a
// beginFrame, and the time passed to it sets how far smoothed axes move. Keys, axes, touches, the
// pointer and gamepads are covered in turn. The last two tests put InputScript::applyDue in front
// of beginFrame, so that scripted events arrive like any other report.
constexpr float kFrame = 1.0f / 60.0f;

// What one frame shows of a key. The defaulted comparison lets a whole state, or a whole run of
// frames, be checked at once; the values are given in the order held, down, up.
struct KeyFrame {
  bool held, down, up;
  bool operator==(const KeyFrame&) const = default;
};

KeyFrame stateOf(const InputSystem& in, Key k) { return {in.key(k), in.keyDown(k), in.keyUp(k)}; }

TEST(KeyStates, DownHeldAndUpEachShowInTheirFrameOnly) {
  InputSystem in;
  in.reportKey(Key::W, true);
  in.beginFrame(kFrame);
  EXPECT_EQ(stateOf(in, Key::W), (KeyFrame{true, true, false}));
  // A repeated press while the key is held must not give a second down edge.
  in.reportKey(Key::W, true);  // key repeat
  in.beginFrame(kFrame);
  EXPECT_EQ(stateOf(in, Key::W), (KeyFrame{true, false, false}));
  in.reportKey(Key::W, false);
  in.beginFrame(kFrame);
  EXPECT_EQ(stateOf(in, Key::W), (KeyFrame{false, false, true}));
  in.beginFrame(kFrame);
  EXPECT_EQ(stateOf(in, Key::W), (KeyFrame{false, false, false}));
}

TEST(KeyStates, ATapBetweenTwoFramesIsStillSeenGoingDownAndUp) {
  InputSystem in;
  in.reportKey(Key::Space, true);
  in.reportKey(Key::Space, false);
  in.reportKey(Key::E, false);  // a release never seen going down is no edge
  in.beginFrame(kFrame);
  // Both reports came before one beginFrame, so the release is held back a frame. Applied at once,
  // it would leave nothing held and the tap could be missed.
  EXPECT_EQ(stateOf(in, Key::Space), (KeyFrame{true, true, false}));
  EXPECT_EQ(stateOf(in, Key::E), (KeyFrame{false, false, false}));
  in.beginFrame(kFrame);
  EXPECT_EQ(stateOf(in, Key::Space), (KeyFrame{false, false, true}));
}

TEST(KeyStates, HighestHeldCodeRanksGamepadOverMouseOverKeyboard) {
  // highestHeldKey is expected to follow the numeric order of Key, so reordering the enum would
  // change which device wins.
  EXPECT_LT(static_cast<int>(Key::Z), static_cast<int>(Key::Mouse0));
  EXPECT_LT(static_cast<int>(Key::Mouse6), static_cast<int>(Key::JoystickButton0));
  InputSystem in;
  in.reportKey(Key::Pause, true);
  in.reportKey(Key::Mouse1, true);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.highestHeldKey(), Key::Mouse1);
  in.reportKey(Key::JoystickButton2, true);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.highestHeldKey(), Key::JoystickButton2);
  EXPECT_EQ(keyFromName("JoystickButton2"), Key::JoystickButton2);
  EXPECT_EQ(keyName(Key::Alpha7), "Alpha7");
}

TEST(Axes, KeysGiveRawAtOnceAndSmoothedAtThreeUnitsASecond) {
  InputSystem in;
  in.reportKey(Key::D, true);
  in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 1);
  // 3 units a second over 0.1 s gives 0.3. Three more such frames would make 1.2, but the value
  // stops at 1.
  EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-5);
  in.beginFrame(0.1f);
  in.beginFrame(0.1f);
  in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
  // Reversal: the smoothed value snaps to 0 and heads for -1 from there.
  in.reportKey(Key::D, false);
  in.reportKey(Key::LeftArrow, true);
  in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), -1);
  // From 1 the value drops to 0 and then moves 0.3 towards -1. Without the snap it would still be
  // at 0.7, on the wrong side.
  EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5);
  // Released: gravity brings it back at three units a second.
  in.reportKey(Key::LeftArrow, false);
  in.beginFrame(0.05f);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0);
  // -0.3 moves back by 3 * 0.05 = 0.15.
  EXPECT_NEAR(in.axis("Horizontal"), -0.15f, 1e-5);
  // Opposite keys cancel.
  in.reportKey(Key::W, true);
  in.reportKey(Key::S, true);
  in.beginFrame(kFrame);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0);
}

TEST(Axes, TheStickWinsWhenStrongerAndHasADeadZone) {
  InputSystem in;
  // Small enough to fall in the dead zone. Beyond it the value is passed on as it is: -0.8 below
  // stays -0.8 and is not rescaled.
  in.setGamepadAxis(Axis::JoystickY, 0.1f);
  in.beginFrame(kFrame);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0);
  in.setGamepadAxis(Axis::JoystickY, -0.8f);
  // Out of range on purpose: it reads back as 1.
  in.setGamepadAxis(Axis::JoystickRightTrigger, 2.0f);
  in.beginFrame(kFrame);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), -0.8f);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), -0.8f);  // sticks are not smoothed
  EXPECT_FLOAT_EQ(in.axisRaw("Joystick Y"), -0.8f);
  EXPECT_FLOAT_EQ(in.axisRaw("Joystick Right Trigger"), 1);
  in.reportKey(Key::UpArrow, true);
  in.beginFrame(kFrame);
  // The stick still rests at -0.8, as its value stays until set again. The key's 1 is larger in
  // size, so it wins although the signs differ.
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1);
}

TEST(Axes, MouseMovementIsPerFrameAndOverridesHoldUntilReleased) {
  InputSystem in;
  in.reportPointer({10, 10}, {20, -5});
  in.reportPointer({12, 10}, {2, 0});
  in.beginFrame(kFrame);
  // Movements reported within one frame add up: 20 + 2 = 22, which reads as 2.2 on the axis. The
  // position is simply the last one reported.
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 2.2f);
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse Y"), -0.5f);
  EXPECT_FLOAT_EQ(in.mousePosition().x, 12);
  in.beginFrame(kFrame);
  // Movement is used up by its frame, unlike the override below, which still holds after two.
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 0);
  in.overrideAxis(Axis::Horizontal, 0.25f);
  in.beginFrame(kFrame);
  in.beginFrame(kFrame);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0.25f);
  // An override skips the smoothing; at 0.05 a frame the value would only have reached 0.1 by now.
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.25f);
  in.overrideAxis(Axis::Horizontal, std::nullopt);
  in.beginFrame(kFrame);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0);
  // An unknown axis name reads as 0 and does not throw.
  EXPECT_FLOAT_EQ(in.axis("No Such Axis"), 0);
}

struct TouchFrame {
  int count;
  TouchPhase phase;
};

TEST(Touches, PhasesFollowTheFinger) {
  InputSystem in;
  in.beginTouch(7, {100, 200});
  in.beginFrame(kFrame);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  // The caller's id 7 is not passed on: fingers are numbered from 0 in the order they land, so id
  // 8 below becomes finger 1.
  EXPECT_EQ(in.touch(0).fingerId, 0);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  in.moveTouch(7, {110, 190});
  in.beginTouch(8, {5, 5});
  in.beginFrame(kFrame);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  // Movement since the previous frame: 110 - 100.
  EXPECT_FLOAT_EQ(in.touch(0).deltaPosition.x, 10);
  EXPECT_EQ(in.touch(1).fingerId, 1);
  in.endTouch(7, false);
  in.endTouch(8, true);
  in.beginFrame(kFrame);
  // A lifted finger stays listed for one more frame to show how it ended, and is gone in the next.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Canceled);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.touchCount(), 0);
  // A touch that begins and ends between two frames still shows both.
  in.beginTouch(9, {1, 1});
  in.endTouch(9, false);
  in.beginFrame(kFrame);
  ASSERT_EQ(in.touchCount(), 1);
  // As with a key tap, the end waits for the following frame so that Began is not lost.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(Touches, TheMouseActsAsFingerZeroOnlyInTouchMode) {
  InputSystem in;
  in.movePointerTo({50, 60});
  in.reportKey(Key::Mouse0, true);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.pointerDown());
  // Released before the mode is switched, so the next press is a fresh one that starts a touch.
  in.reportKey(Key::Mouse0, false);
  in.beginFrame(kFrame);

  in.setMouseAsTouch(true);
  in.reportKey(Key::Mouse0, true);
  in.beginFrame(kFrame);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(in.touch(0).position.y, 60);
  // The pointer calls answer the same way for a mouse button and for a finger, so their callers
  // need not know the mode.
  EXPECT_TRUE(in.pointerDown());
  in.movePointerTo({80, 60});
  in.beginFrame(kFrame);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(in.pointerPosition().x, 80);
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerDown());
  in.reportKey(Key::Mouse0, false);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerUp());
  // Leaving touch mode while pressed cancels the finger.
  in.reportKey(Key::Mouse0, true);
  in.beginFrame(kFrame);
  in.setMouseAsTouch(false);
  in.beginFrame(kFrame);
  // The button is still down, but outside touch mode it no longer makes a finger. The touch is
  // therefore ended as Canceled, not dropped without a last phase.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
}

TEST(Gamepads, NamesFollowHotPlugAndUnplugReleasesButtons) {
  InputSystem in;
  EXPECT_TRUE(in.joystickNames().empty());
  in.setScriptedGamepad("Pad One");
  in.reportKey(Key::JoystickButton3, true);
  in.setGamepadAxis(Axis::JoystickX, 1);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.joystickNames(), std::vector<std::string>{"Pad One"});
  EXPECT_TRUE(in.key(Key::JoystickButton3));
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 1);
  // No release or stick reset is reported here; unplugging alone has to produce the up edge and
  // return the axis to 0, or the button would stay held.
  in.setScriptedGamepad(std::nullopt);
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.joystickNames().empty());
  EXPECT_TRUE(in.keyUp(Key::JoystickButton3));
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0);
}

TEST(ScriptedInput, EventsPlayAtTheirFrameOrTime) {
  InputSystem in;
  InputScript script = InputScript::parse(R"({"events": [
    {"time": 0.05, "up": ["W"]},
    {"frame": 1, "down": ["W"], "pointer": [10, 20]},
    {"frame": 2, "touches": [{"id": 3, "phase": "Began", "position": [1, 2]}]},
    {"frame": 4, "head": {"rotation": [0, 90, 0]}, "gamepad": "Scripted"}
  ]})",
                                          "t.json");
  std::vector<KeyFrame> w;
  for (int frame = 0; frame < 5; ++frame) {
    // Events must be applied before beginFrame to show in the same frame. The time passed is that
    // of the frame's end, so frame 0 already covers everything up to 1/60 s.
    script.applyDue(frame, (frame + 1) / 60.0, in);
    in.beginFrame(kFrame);
    w.push_back(stateOf(in, Key::W));
    if (frame == 1) {
      EXPECT_FLOAT_EQ(in.mousePosition().y, 20);
    }
    if (frame == 2) {
      EXPECT_EQ(in.touchCount(), 1);
    }
  }
  // 0.05 s is reached at the end of frame 2 (3/60 s).
  EXPECT_EQ(w, (std::vector<KeyFrame>{{false, false, false},
                                      {true, true, false},
                                      {false, false, true},
                                      {false, false, false},
                                      {false, false, false}}));
  EXPECT_TRUE(script.finished());
  EXPECT_NEAR(in.scriptedHead()->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(in.joystickNames(), std::vector<std::string>{"Scripted"});
}

TEST(ScriptedInput, UnsortedEventsPlayInTheirFrameInFileOrder) {
  InputSystem in;
  // Out of order in the file; in frame 3 a time event and a frame event fall together and play in
  // file order: W goes down, then up, so frame 3 sees the press and frame 4 the key released.
  InputScript script = InputScript::parse(R"({"events": [
    {"frame": 5, "up": ["A"]},
    {"time": 0.06, "down": ["W"]},
    {"frame": 3, "up": ["W"]},
    {"frame": 0, "down": ["A"]},
    {"time": 0.01, "pointer": [5, 5]}
  ]})",
                                          "t.json");
  std::vector<std::pair<bool, bool>> held;
  for (int frame = 0; frame < 7; ++frame) {
    script.applyDue(frame, (frame + 1) / 60.0, in);
    in.beginFrame(kFrame);
    // Each pair is A, then W. A goes down in frame 0 and up in frame 5. The press of W at 0.06 s
    // falls in frame 3, which ends at 4/60 = 0.067 s, while frame 2 ends at 0.05 s.
    held.emplace_back(in.key(Key::A), in.key(Key::W));
    // The script is finished once its latest event has played, in frame 5, although that event
    // stands first in the text.
    EXPECT_EQ(script.finished(), frame >= 5) << "frame " << frame;
  }
  EXPECT_EQ(held, (std::vector<std::pair<bool, bool>>{
                      {true, false}, {true, false}, {true, false}, {true, true}, {true, false}, {false, false}, {false, false}}));
  EXPECT_FLOAT_EQ(in.mousePosition().x, 5);
  // A run that starts late plays everything due at once.
  InputSystem late;
  InputScript again = InputScript::parse(R"({"events": [{"frame": 4, "down": ["W"]}, {"time": 0.01, "down": ["A"]}]})", "t.json");
  // Due means at or before the given frame or time: frame 4 and 0.01 s both lie behind frame 9, so
  // one call plays both.
  again.applyDue(9, 10 / 60.0, late);
  late.beginFrame(kFrame);
  EXPECT_TRUE(late.key(Key::W) && late.key(Key::A));
  EXPECT_TRUE(again.finished());
}

}  // namespace
}  // namespace gloam::test
