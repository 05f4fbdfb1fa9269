/*
 * Forwards static input calls to the current world's InputSystem, looked up afresh on each call so
 * that a change of current world takes effect at the next query.
 */
#include "runtime/input/input.h"

#include "runtime/input/input_system.h"

namespace gloam {

// A world without the facility reads as one where nothing is pressed.
InputSystem& Input::system() {
  // A missing world and a world without the facility both fall through to the idle instance, so
  // callers get a valid reference either way.
  if (World* world = World::currentOrNull())
    if (InputSystem* input = world->system<InputSystem>()) return *input;
  // Created on the first fallback and shared by later ones; a setter called then acts on this
  // instance, not on the facility of a world made afterwards.
  static InputSystem idle;
  return idle;
}

bool Input::key(Key k) { return system().key(k); }
bool Input::keyDown(Key k) { return system().keyDown(k); }
bool Input::keyUp(Key k) { return system().keyUp(k); }
bool Input::anyKey() { return system().anyKey(); }
Key Input::highestHeldKey() { return system().highestHeldKey(); }
float Input::axis(std::string_view name) { return system().axis(name); }
float Input::axisRaw(std::string_view name) { return system().axisRaw(name); }
Vector2 Input::mousePosition() { return system().mousePosition(); }
bool Input::pointerHeld() { return system().pointerHeld(); }
bool Input::pointerDown() { return system().pointerDown(); }
bool Input::pointerUp() { return system().pointerUp(); }
Vector2 Input::pointerPosition() { return system().pointerPosition(); }
int Input::touchCount() { return system().touchCount(); }
const Touch& Input::touch(int index) { return system().touch(index); }
void Input::setMouseAsTouch(bool on) { system().setMouseAsTouch(on); }
bool Input::mouseAsTouch() { return system().mouseAsTouch(); }
void Input::setPointerCaptured(bool on) { system().setPointerCaptured(on); }
bool Input::pointerCaptured() { return system().pointerCaptured(); }
const std::vector<std::string>& Input::joystickNames() { return system().joystickNames(); }
// Tests that a rate is present, not its size, so a gyroscope at rest still counts.
bool Input::hasGyroscope() { return system().gyroRate().has_value(); }

}  // namespace gloam
