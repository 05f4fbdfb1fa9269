#include "game/world/EventerCollision.h"

#include "game/world/Eventer.h"
#include "runtime/content/registry.h"
#include "runtime/physics/collider.h"

namespace gloam {

GLOAM_REGISTER(EventerCollision) {
  type.base<Behaviour>()
      .method("Activate", &EventerCollision::Activate)
      .method("Deactivate", &EventerCollision::Deactivate);
}

void EventerCollision::onStart() {
  _Event = object()->getComponentInParent<Eventer>();
  if (!_Event) {
    object()->setActive(false);
    return;
  }
  _Event->_UseCollision = true;
}

void EventerCollision::Activate() {
  if (_Activated || !_Event) return;
  _Activated = true;
  _Event->_Collision = true;
  _Event->Action();
}

void EventerCollision::Deactivate() {
  if (!_Activated) return;
  _Activated = false;
  if (_Event) _Event->_Collision = false;
}

void EventerCollision::onTriggerEnter(Collider& other) {
  if (other.object()->tag == "Playr") Activate();
}

void EventerCollision::onTriggerExit(Collider& other) {
  if (other.object()->tag == "Playr") Deactivate();
}

}  // namespace gloam
