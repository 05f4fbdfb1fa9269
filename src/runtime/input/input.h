#pragma once
// Input for game code, read from the current world's input facility. The state is the one formed
// at the start of the frame; keyDown and keyUp hold for exactly one frame.
//
//   if (Input::keyDown(Key::Escape)) App::quit();
//   float forward = Input::axisRaw("Vertical");
//   for (int i = 0; i < Input::touchCount(); ++i) use(Input::touch(i).position);
#include <string>
#include <string_view>
#include <vector>

#include "runtime/input/axes.h"
#include "runtime/input/key.h"
#include "runtime/input/touches.h"

namespace gloam {

class InputSystem;

class Input {
 public:
  static bool key(Key k);
  static bool keyDown(Key k);
  static bool keyUp(Key k);
  static bool anyKey();
  // The held key with the highest code (gamepad buttons outrank mouse buttons outrank keys), or None.
  static Key highestHeldKey();

  // Smoothed and raw named axes (names in axes.h).
  static float axis(std::string_view name);
  static float axisRaw(std::string_view name);

  static Vector2 mousePosition();
  // The primary pointer: the left mouse button, or the first finger on a touchscreen.
  static bool pointerHeld();
  static bool pointerDown();
  static bool pointerUp();
  static Vector2 pointerPosition();

  static int touchCount();
  static const Touch& touch(int index);
  static void setMouseAsTouch(bool on);
  static bool mouseAsTouch();
  // Hides the cursor and keeps it in the window; the mouse then reports movement only.
  static void setPointerCaptured(bool on);
  static bool pointerCaptured();

  static const std::vector<std::string>& joystickNames();
  // Whether SDL reports a gyroscope (or scripted input plays one).
  static bool hasGyroscope();

 private:
  static InputSystem& system();
};

}  // namespace gloam
