#pragma once
// The player's focus and interaction controller. For now it holds the values that the control
// modes set up (control mode, reach, action key, VR flag); the focus search, the reticle looks
// and the hand-over of the action are built on these fields.
#include "runtime/core/behaviour.h"
#include "runtime/input/key.h"

namespace gloam {

class Camera;

class Interactions : public Behaviour {
 public:
  Ref<Camera> cam;
  float _interactionDistance = 1.85f;
  float _enemyDistance = 15;
  Key btnFire1 = Key::None;
  int InputMode = 0;
  bool VRMode = false;
};

}  // namespace gloam
