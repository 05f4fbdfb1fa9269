#pragma once
// Mouse look for test runs at the desk: the mouse turns the player object about the vertical axis
// and tilts the camera's parent up and down, within a pitch limit. Sits on the camera object. While
// the game has the focus and is not paused, the mouse is captured: the cursor is hidden and the
// view turns without stopping at the screen's edges.
#include "game/player/ViewTurn.h"
#include "runtime/core/behaviour.h"

namespace gloam {

class MouseLook : public Behaviour {
 public:
  // Degrees per unit of the "Mouse X" and "Mouse Y" axes, times the settings' mouse sensitivity.
  float sensitivity = 2;
  float minPitch = -80;
  float maxPitch = 80;

 protected:
  void onCreate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onDisable() override;

 private:
  ViewTurn view_;
  bool paused_ = false;
};

}  // namespace gloam
