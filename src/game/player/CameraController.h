#pragma once
// Switches between four preview cameras, one shown at a time.
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class CameraController : public Behaviour {
 public:
  Ref<SceneObject> CameraShed;
  Ref<SceneObject> CameraFences;
  Ref<SceneObject> CameraBridge;
  Ref<SceneObject> CameraTools;

  void EnableCamera(std::string camera);

 protected:
  void onStart() override;
};

}  // namespace gloam
