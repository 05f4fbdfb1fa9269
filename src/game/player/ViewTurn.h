#pragma once
// Turns the player's view by angles: the player object about the vertical axis, and the camera's
// parent up and down within a pitch limit. The mouse look of test runs and the drag look of the
// touchscreen mode both turn the view this way.
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace gloam {

class ViewTurn {
 public:
  // camera: the camera's object, below the player.
  void attach(SceneObject& camera);
  // Degrees to the right, and up.
  void turn(float right, float up, float minPitch, float maxPitch);

 private:
  Ref<SceneObject> yawObject_;
  Ref<SceneObject> pitchObject_;
  float pitch_ = 0;
};

}  // namespace gloam
