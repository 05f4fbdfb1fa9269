#pragma once
// Level content marks an object that names a camera with this; its interactable does all the
// object does.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class objCameraMove : public Behaviour {
 public:
  Ref<SceneObject> cameraObject;
};

}  // namespace gloam
