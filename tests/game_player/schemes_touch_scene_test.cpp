// The touchscreen mode: the joystick's value lives for one frame, the run button switches the
// limit, and the touch controls' layout follows what the player does.
#include <gtest/gtest.h>

#include "game/player/TouchControls.h"
#include "game/player/TouchMovement.h"
#include "runtime/ui/touch_joystick.h"
#include "schemes_rig.h"

namespace gloam::test::schemes {
namespace {

// Drives TouchMovement directly and then through the joystick widget, and reads the results in the
// character controller's input and limit and in the capsule's velocity. A stick value has to be
// handed over before each frame, since it is cleared once the frame has used it. The layout test
// calls the modes and reads which controls are active, then pushes the joystick to show that its
// value reaches the player.
TEST(SchemesTouchScene, ReleasingTheJoystickStopsThePlayerTheNextFrame) {
  TestWorld w;
  w.load(scene(component("TouchMovement")));
  SceneObject& player = *w->find("Player");
  auto& controller = *player.getComponent<RBCharacterController>();
  auto& touch = *player.getComponent<TouchMovement>();
  auto& capsule = *player.getComponent<CharacterController>();
  // Twenty frames give the capsule time to gain speed; the value is handed over again before each,
  // because one GrabSpeed lasts a single frame.
  for (int i = 0; i < 20; ++i) {
    touch.GrabSpeed({0.5f, 1});
    w.frames(1);
  }
  EXPECT_FLOAT_EQ(controller._MoveInput.x, 0.5f);
  EXPECT_FLOAT_EQ(controller._MoveInput.y, 1);
  EXPECT_GT(capsule.velocity().z, 2);
  EXPECT_EQ(touch.axis, Vector2()) << "cleared after the frame";

  w.frames(1);  // the joystick reports nothing
  EXPECT_EQ(controller._MoveInput, Vector3());
  // The input drops to zero in the first frame without a report; the velocity gets one more frame
  // to follow.
  w.frames(1);
  EXPECT_NEAR(capsule.velocity().z, 0, 1e-4f);

  touch.active = false;
  touch.GrabSpeed({0, 1});
  w.frames(1);
  EXPECT_EQ(controller._MoveInput, Vector3()) << "inactive: the zero vector";
}

TEST(SchemesTouchScene, RunButtonSwitchesTheLimit) {
  TestWorld w;
  w.load(scene(component("TouchMovement")));
  SceneObject& player = *w->find("Player");
  auto& controller = *player.getComponent<RBCharacterController>();
  auto& touch = *player.getComponent<TouchMovement>();
  w.frames(1);
  touch.StartRun();
  EXPECT_FLOAT_EQ(controller._actMaxSpeed, 3.6f);
  touch.StopRun();
  EXPECT_FLOAT_EQ(controller._actMaxSpeed, 2.9f);
}

// The order of the parts matters, because the test reaches them by index: the stick is child 0,
// Package 1, Action 2 and Run 3.
json touchControls() {
  json parts = json::array();
  parts.push_back({{"name", "Stick"}, {"components", {component("TouchJoystick", {{"size", {100, 100}}})}}});
  for (const char* name : {"Package", "Action", "Run"}) parts.push_back({{"name", name}});
  return {{"name", "Interface"},
          {"children",
           {{{"name", "TouchControls"},
             {"components", {component("Canvas"), component("TouchControls")}},
             {"children", parts}}}}};
}

TEST(SchemesTouchScene, LayoutModesAndTheJoystickLink) {
  TestWorld w;
  json document = scene(component("TouchMovement"));
  // objects[1] is the player, because scene() lists the floor first.
  document["objects"][1]["children"].push_back(touchControls());
  w.load(document);
  w.frames(1);
  SceneObject& controls = *w->find("Player/Interface/TouchControls");
  auto& layout = *controls.getComponent<TouchControls>();
  ASSERT_EQ(layout._LeftStick.get(), controls.child(0));
  ASSERT_EQ(layout._Fire1.get(), controls.child(2));
  ASSERT_EQ(layout._Fire2.get(), controls.child(3));

  struct Case {
    void (TouchControls::*mode)();
    bool stick, action, run;
  };
  // Watching comes up twice: the second time it has to hide what Standard switched on, and
  // Interact then has to bring the stick and the run button back.
  for (const Case& c :
       {Case{&TouchControls::Mode_Watching, false, true, false}, Case{&TouchControls::Mode_Standard, true, true, true},
        Case{&TouchControls::Mode_Watching, false, true, false},
        Case{&TouchControls::Mode_Interact, true, true, true}}) {
    (layout.*c.mode)();
    EXPECT_EQ(controls.child(0)->activeSelf(), c.stick);
    EXPECT_EQ(controls.child(1)->activeSelf(), true) << "the package's own part is left alone";
    EXPECT_EQ(controls.child(2)->activeSelf(), c.action);
    EXPECT_EQ(controls.child(3)->activeSelf(), c.run);
  }

  // The joystick reports to the player's touch movement each frame it is held, zero on release.
  auto& joystick = *controls.child(0)->getComponent<TouchJoystick>();
  auto& controller = *w->find("Player")->getComponent<RBCharacterController>();
  const UiRect r = joystick.rect();
  // Half the width is the centre and the full height is the upper edge, so the offset points
  // straight up and y reads 1.
  joystick.pointerDown({r.min.x + r.size.x * 0.5f, r.min.y + r.size.y});  // pushed fully up
  for (int i = 0; i < 3; ++i) {
    joystick.pointerHeld();
    w.frames(1);
    EXPECT_FLOAT_EQ(controller._MoveInput.y, 1) << i;
  }
  joystick.pointerUp({}, false);
  w.frames(1);
  EXPECT_EQ(controller._MoveInput, Vector3());
}

}  // namespace
}  // namespace gloam::test::schemes
