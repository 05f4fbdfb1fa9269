/*
 * Shows one of four preview cameras, chosen by a name string, and hides the others, beginning with
 * the shed camera.
 */
#include "game/player/CameraController.h"

#include "runtime/content/registry.h"

namespace gloam {

namespace {

// An unset camera reference is skipped, so a scene may leave cameras out.
void setShown(const Ref<SceneObject>& camera, bool shown) {
  if (SceneObject* o = camera.get()) o->setActive(shown);
}

}  // namespace

void CameraController::EnableCamera(std::string camera) {
  const Ref<SceneObject>* chosen = camera == "camShed"     ? &CameraShed
                                   : camera == "camTools"  ? &CameraTools
                                   : camera == "camBridge" ? &CameraBridge
                                   : camera == "camFences" ? &CameraFences
                                                           : nullptr;
  // Names must match exactly, including case. An unknown name returns before any camera is
  // touched, so the current view stays.
  if (!chosen) return;
  // Compares the addresses of the members: for "camTools" only &CameraTools equals `chosen`, so
  // that camera goes on and the other three go off.
  for (const Ref<SceneObject>* each : {&CameraShed, &CameraTools, &CameraBridge, &CameraFences})
    setShown(*each, each == chosen);
}

void CameraController::onStart() {
  EnableCamera("camShed");
  setShown(CameraFences, false);
  setShown(CameraBridge, false);
  setShown(CameraTools, false);
}

GLOAM_REGISTER(CameraController) {
  type.base<Behaviour>()
      .field("CameraShed", &CameraController::CameraShed)
      .field("CameraFences", &CameraController::CameraFences)
      .field("CameraBridge", &CameraController::CameraBridge)
      .field("CameraTools", &CameraController::CameraTools)
      .method("EnableCamera", &CameraController::EnableCamera);
}

}  // namespace gloam
