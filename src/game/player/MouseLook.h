#pragma once
// Mouse look for test runs at the desk: the mouse turns the player object about the vertical axis
// and tilts the camera's parent up and down, within a pitch limit. Sits on the camera object.
#include "runtime/core/behaviour.h"

namespace gloam {

class MouseLook : public Behaviour {
 public:
  // Degrees per unit of the "Mouse X" and "Mouse Y" axes.
  float sensitivity = 2;
  float minPitch = -80;
  float maxPitch = 80;

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  Ref<SceneObject> yawObject_;
  Ref<SceneObject> pitchObject_;
  float pitch_ = 0;
};

}  // namespace gloam
