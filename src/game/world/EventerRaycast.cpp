#include "game/world/EventerRaycast.h"

#include "game/world/Eventer.h"
#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(EventerRaycast) {
  type.base<Behaviour>()
      .method("Activate", &EventerRaycast::Activate)
      .method("Deactivate", &EventerRaycast::Deactivate);
}

void EventerRaycast::onStart() {
  _Event = object()->getComponentInParent<Eventer>();
  if (!_Event) {
    object()->setActive(false);
    return;
  }
  _Event->_UseRaycast = true;
}

void EventerRaycast::Activate() {
  if (_Activated || !_Event) return;
  _Activated = true;
  _Event->_Raycast = true;
  _Event->Action();
}

void EventerRaycast::Deactivate() {
  if (!_Activated) return;
  _Activated = false;
  if (_Event) _Event->_Raycast = false;
}

}  // namespace gloam
