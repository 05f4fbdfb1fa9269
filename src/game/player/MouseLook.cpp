/*
 * Turns the view by the mouse each frame and holds the pointer only while play is running. Capture
 * is decided afresh every frame from the pause flag and the time scale.
 */
#include "game/player/MouseLook.h"

#include "game/core/Settings.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"

namespace gloam {

namespace {
// The menus pause the game by a time scale near 0 and need the cursor.
constexpr float kPausedTimeScale = 0.01f;
}  // namespace

void MouseLook::onCreate() { view_.attach(*object()); }

void MouseLook::onFrame() {
  const bool playing = !paused_ && Time::timeScale() > kPausedTimeScale;
  Input::setPointerCaptured(playing);
  if (!playing) return;
  const float degrees = sensitivity * Settings::MouseSensitivity();
  // With a sensitivity of 2 and a setting of 1.5, an axis value of 4 turns the view 12 degrees.
  view_.turn(Input::axisRaw("Mouse X") * degrees, Input::axisRaw("Mouse Y") * degrees, minPitch, maxPitch);
}

void MouseLook::onPause(bool paused) {
  paused_ = paused;
  // Releases at once instead of waiting for the next frame's decision.
  if (paused) Input::setPointerCaptured(false);
}

void MouseLook::onDisable() { Input::setPointerCaptured(false); }

GLOAM_REGISTER(MouseLook) {
  type.base<Behaviour>()
      .field("sensitivity", &MouseLook::sensitivity)
      .field("minPitch", &MouseLook::minPitch)
      .field("maxPitch", &MouseLook::maxPitch);
}

}  // namespace gloam
