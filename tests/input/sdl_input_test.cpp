// The SDL2 backend: events as the window forwards them, and gamepads plugged in and out through
// SDL's virtual joystick, which SDL opens as a game controller like a real pad.
#include <gtest/gtest.h>

// This program links SDL2 itself, to make events and virtual pads; the runtime loads the same one.
#include <SDL2/SDL.h>

#include "runtime/input/input_system.h"

namespace gloam::test {
namespace {
// Feeds SDL events into an InputSystem and checks the input state read back from it. Events are
// handed over first, then beginFrame runs, and only then does a test query keys, axes or touches,
// so that order matters in each step. Keyboard, mouse and touch events are built by hand, while
// the gamepad fixture takes real ones from SDL's queue.
constexpr float kSdlFrame = 1.0f / 60.0f;


SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  return e;
}

TEST(SdlInput, KeysAndMouseButtonsMapToKeyCodes) {
  InputSystem in;
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_e));
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_7));
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT));
  in.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  in.beginFrame(kSdlFrame);
  EXPECT_TRUE(in.keyDown(Key::E));
  EXPECT_TRUE(in.key(Key::Alpha7));
  EXPECT_TRUE(in.key(Key::LeftShift));
  EXPECT_TRUE(in.key(Key::Mouse1));
  // A repeat while E is still held must not count as a new press, so keyDown is false in the
  // second frame.
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_e, true));
  in.handleEvent(keyEvent(SDL_KEYUP, SDLK_7));
  in.beginFrame(kSdlFrame);
  EXPECT_FALSE(in.keyDown(Key::E));
  EXPECT_TRUE(in.keyUp(Key::Alpha7));
}

TEST(SdlInput, PointerAndFingersUseBottomLeftPixels) {
  InputSystem in;
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 800;
  resize.window.data2 = 600;
  // The size has to arrive before the pointer events, since the expected values depend on it: the
  // mouse's y is 600 - 50 = 550, and the finger lands at 0.25 * 800 = 200 and 600 - 0.25 * 600 =
  // 450.
  in.handleEvent(resize);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  motion.motion.xrel = 10;
  motion.motion.yrel = 20;
  in.handleEvent(motion);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 42;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  in.handleEvent(finger);
  in.beginFrame(kSdlFrame);
  EXPECT_FLOAT_EQ(in.mousePosition().y, 550);
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 1);
  // SDL's y grows downwards, so 20 pixels down reads as -2, at a tenth per pixel.
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse Y"), -2);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_FLOAT_EQ(in.touch(0).position.x, 200);
  EXPECT_FLOAT_EQ(in.touch(0).position.y, 450);
  // Losing focus lets go of everything.
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_w));
  // W goes down in a frame of its own, so the next one can report its release.
  in.beginFrame(kSdlFrame);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handleEvent(focus);
  in.beginFrame(kSdlFrame);
  EXPECT_TRUE(in.keyUp(Key::W));
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
}

TEST(SdlInput, FingersMouseCopyMakesNoSecondTouch) {
  InputSystem in;
  in.setMouseAsTouch(true);
  // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; with mouse-as-touch on,
  // counting it too would give two touches.
  in.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  in.handleEvent(finger);
  in.beginFrame(kSdlFrame);
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_TRUE(in.pointerDown());
}

class SdlGamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
  void pump(InputSystem& in) {
    // Turns the virtual pad's new state into queued events, which the loop drains before the frame
    // begins.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) in.handleEvent(e);
    in.beginFrame(kSdlFrame);
  }
};

TEST_F(SdlGamepad, HotPlugNamesButtonsAndSticks) {
  InputSystem in;
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump(in);
  ASSERT_EQ(in.joystickNames().size(), 1u);
  // SDL finds only opened joysticks by instance id, so a non-null result shows the pad was opened
  // during the pump.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  pump(in);
  EXPECT_TRUE(in.keyDown(Key::JoystickButton1));
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1);  // stick pushed up
  // B and the stick are never let go, so unplugging alone must bring the key-up and the zero axis.
  SDL_JoystickDetachVirtual(device);
  pump(in);
  EXPECT_TRUE(in.joystickNames().empty());
  EXPECT_TRUE(in.keyUp(Key::JoystickButton1));
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0);
}

}  // namespace
}  // namespace gloam::test
