/*
 * Ties the shared sensor logic to the Eventer's raycast flags and registers Activate and
 * Deactivate by name; it detects nothing itself and relies on being switched from outside.
 */
#include "game/world/EventerRaycast.h"

#include "game/world/Eventer.h"
#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(EventerRaycast) {
  type.base<Behaviour>()
      .method("Activate", static_cast<void (EventerRaycast::*)()>(&EventerRaycast::Activate))
      .method("Deactivate", static_cast<void (EventerRaycast::*)()>(&EventerRaycast::Deactivate));
}

EventerRaycast::EventerRaycast() : EventerSensor(&Eventer::_UseRaycast, &Eventer::_Raycast) {}

}  // namespace gloam
