// The developer and VR gamepad movement: buttons or named axes become the movement controller's
// input on the ground, the run button picks the speed limit every frame, and a switched-off
// controller is left alone.
#include <gtest/gtest.h>

#include "game/player/ControllerMovement.h"
#include "schemes_rig.h"

namespace gloam::test::schemes {
namespace {

// The keys are held together for one frame; expected has sideways in x and forward in y, and limit
// is the speed limit of that frame.
struct ButtonCase {
  const char* name;
  std::vector<Key> held;
  Vector2 expected;
  float limit;
};

TEST(SchemesControllerScene, ButtonsGiveTheMovementVectorAndTheRunButtonTheLimit) {
  const float walk = 2.9f, run = 3.6f;
  const ButtonCase cases[] = {
      {"nothing held", {}, {0, 0}, walk},
      {"up", {Key::W}, {0, 1}, walk},
      {"down", {Key::S}, {0, -1}, walk},
      {"up and down: down wins", {Key::W, Key::S}, {0, -1}, walk},
      {"left", {Key::A}, {-1, 0}, walk},
      {"left and right: right wins", {Key::A, Key::D}, {1, 0}, walk},
      {"diagonal while running", {Key::W, Key::D, Key::LeftShift}, {1, 1}, run},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row keeps the keys held in one row from reaching the next.
    TestWorld w;
    w.load(scene(component("ControllerMovement")));
    auto& controller = *w->find("Player")->getComponent<RBCharacterController>();
    // The movement is read only on the ground, so the player gets two frames on the floor before a
    // key goes down.
    w.frames(2);
    for (Key k : c.held) hold(w, k, true);
    w.frames(1);
    EXPECT_FLOAT_EQ(controller._MoveInput.x, c.expected.x);
    EXPECT_FLOAT_EQ(controller._MoveInput.y, c.expected.y);
    EXPECT_FLOAT_EQ(controller._MoveInput.z, 0);
    EXPECT_FLOAT_EQ(controller._actMaxSpeed, c.limit);
  }
}

TEST(SchemesControllerScene, RunButtonIsReadEveryFrameAndEndsAFade) {
  TestWorld w;
  w.load(scene(component("ControllerMovement")));
  auto& controller = *w->find("Player")->getComponent<RBCharacterController>();
  w.frames(1);
  hold(w, Key::LeftShift, true);
  w.frames(1);
  EXPECT_FLOAT_EQ(controller._actMaxSpeed, 3.6f);
  // The fade is started while the run button is held. The release has to end it as well as set the
  // walking speed, because a fade still running would go on changing the limit.
  controller.FadeToSpeed(true, 5);
  hold(w, Key::LeftShift, false);
  w.frames(2);
  EXPECT_FLOAT_EQ(controller._actMaxSpeed, 2.9f) << "walking speed is set at once, the fade is gone";
}

struct AxisCase {
  const char* name;
  json fields;
  float horizontal, vertical;
  Vector2 expected;
};

TEST(SchemesControllerScene, AxesAreReadRawAndNegatedWhenInverted) {
  // The first row names no axes and so shows the defaults: horizontal goes to x, vertical to y. In
  // the last row they are swapped: x takes the vertical 0.7 and is inverted to -0.7, while y takes
  // the horizontal 0.4 unchanged.
  const AxisCase cases[] = {
      {"plain", {{"useAxis", true}}, 0.4f, 0.7f, {0.4f, 0.7f}},
      {"both inverted", {{"useAxis", true}, {"xAxisInv", true}, {"yAxisInv", true}}, 0.4f, 0.7f, {-0.4f, -0.7f}},
      {"forward from the horizontal axis",
       {{"useAxis", true}, {"xAxis", "Vertical"}, {"yAxis", "Horizontal"}, {"xAxisInv", true}},
       0.4f,
       0.7f,
       {-0.7f, 0.4f}},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    w.load(scene(component("ControllerMovement", c.fields)));
    auto& controller = *w->find("Player")->getComponent<RBCharacterController>();
    setAxis(w, Axis::Horizontal, c.horizontal);
    setAxis(w, Axis::Vertical, c.vertical);
    hold(w, Key::W, true);  // buttons are not read in axis mode
    w.frames(1);
    EXPECT_FLOAT_EQ(controller._MoveInput.x, c.expected.x);
    EXPECT_FLOAT_EQ(controller._MoveInput.y, c.expected.y);
  }
}

TEST(SchemesControllerScene, NoInputWhenInactiveOrAirborneAndNoMoveWhenTheControllerIsOff) {
  TestWorld w;
  w.load(scene(component("ControllerMovement")));
  auto& controller = *w->find("Player")->getComponent<RBCharacterController>();
  auto& movement = *w->find("Player")->getComponent<ControllerMovement>();
  hold(w, Key::W, true);
  w.frames(1);
  ASSERT_FLOAT_EQ(controller._MoveInput.y, 1);

  // W stays held here, so a y of 0 can only come from the flag. The component itself remains
  // enabled and writes the zero vector.
  movement.active = false;
  w.frames(1);
  EXPECT_FLOAT_EQ(controller._MoveInput.y, 0) << "inactive: the zero vector";

  // One frame with W brings the input back to 1. That value can then be told from the 0 of no
  // input and from the -1 that S would give if the switched-off controller were still driven.
  movement.active = true;
  w.frames(1);
  controller.setEnabled(false);
  hold(w, Key::W, false);
  hold(w, Key::S, true);
  w.frames(1);
  EXPECT_FLOAT_EQ(controller._MoveInput.y, 1) << "a switched-off controller keeps its input";

  TestWorld air;  // no floor under the player
  json document = scene(component("ControllerMovement"));
  // The floor is the first object of the scene, so this line depends on the order in which scene()
  // lists its objects.
  document["objects"].erase(0);
  air.load(document);
  auto& falling = *air->find("Player")->getComponent<RBCharacterController>();
  hold(air, Key::W, true);
  air.frames(2);
  EXPECT_FALSE(falling._isGrounded);
  EXPECT_EQ(falling._MoveInput, Vector3()) << "in the air: the zero vector";
}

}  // namespace
}  // namespace gloam::test::schemes
