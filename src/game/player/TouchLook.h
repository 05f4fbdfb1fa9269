#pragma once
// Looking around in the touchscreen mode: a finger that comes down on the free part of the screen
// (not on the joystick or a button) turns the view as it drags, the player object about the
// vertical axis and the camera's parent up and down within a pitch limit. On a desktop the mouse
// stands in for the finger. Sits on the camera object.
#include "game/player/ViewTurn.h"
#include "runtime/core/behaviour.h"

namespace gloam {

class TouchLook : public Behaviour {
 public:
  // Degrees turned by a drag across the whole height of the screen, times the settings' touch
  // sensitivity.
  float degreesPerScreen = 180;
  float minPitch = -80;
  float maxPitch = 80;

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  static constexpr int kNoFinger = -1;
  ViewTurn view_;
  int finger_ = kNoFinger;
};

}  // namespace gloam
