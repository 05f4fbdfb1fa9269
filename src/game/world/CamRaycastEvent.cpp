/*
 * Turns a ray test made each frame into paired calls: onFrame decides whether the view rests on a
 * marked object, and activate and deactivate use _Activated to act just when that answer changes.
 */
#include "game/world/CamRaycastEvent.h"

#include "game/world/EventerRaycast.h"
#include "runtime/content/registry.h"
#include "runtime/physics/physics.h"
#include "runtime/render/camera.h"

namespace gloam {

GLOAM_REGISTER(CamRaycastEvent) { type.base<Behaviour>(); }

namespace {
constexpr float kLookDistance = 20;
}  // namespace

void CamRaycastEvent::onStart() { camera_ = getComponent<Camera>(); }

void CamRaycastEvent::onFrame() {
  if (!camera_) return;
  const Ray ray = camera_->viewportPointToRay({0.5f, 0.5f, 0});
  const auto found = Physics::raycast(ray.origin, ray.direction, kLookDistance);
  if (found && found->object->tag() == "EventRaycast") {
    // Refreshed each frame on a marked object and left as it was once the ray moves off.
    hit = *found;
    activate(*found->object);
  } else {
    deactivate();
  }
}

void CamRaycastEvent::activate(SceneObject& marked) {
  if (_Activated) return;
  _Activated = true;
  if (EventerRaycast* sensor = marked.getComponent<EventerRaycast>()) {
    _LastEventer = sensor;
    sensor->Activate();
  }
}

void CamRaycastEvent::deactivate() {
  if (!_Activated) return;
  _Activated = false;
  // Null when the marked object carried no EventerRaycast, because _Activated is set even then.
  if (EventerRaycast* sensor = _LastEventer) sensor->Deactivate();
  _LastEventer = nullptr;
}

}  // namespace gloam
