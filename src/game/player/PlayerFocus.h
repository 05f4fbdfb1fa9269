#pragma once
// The focus controller among the player's children, as the player's control-mode set-up sees it:
// it takes the control mode, the longer reach of the VR modes and the developer mode's action key,
// and tells content made for one mode which mode was chosen. Interactions (in interaction/, above
// the player) is the one behaviour that answers it.
#include "runtime/core/behaviour.h"
#include "runtime/input/key.h"

namespace gloam {

class PlayerFocus : public Behaviour {
 public:
  // 0 developer, 1 touchscreen, 2 VR head gaze, 3 VR screen touch, 4 VR gamepad, 5 VR headset.
  virtual int ControlMode() const = 0;
  virtual void SetControlMode(int mode) = 0;
  virtual void ExtendReach(float distance) = 0;
  virtual void SetActionKey(Key key) = 0;
};

}  // namespace gloam
