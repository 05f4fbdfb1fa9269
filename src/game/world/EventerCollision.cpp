/*
 * Turns the player's entry into and exit from a trigger volume into the Activate and Deactivate
 * calls of EventerSensor, which set the Eventer's flag and try to fire it.
 */
#include "game/world/EventerCollision.h"

#include "game/world/Eventer.h"
#include "runtime/content/registry.h"
#include "runtime/physics/collider.h"

namespace gloam {

GLOAM_REGISTER(EventerCollision) {
  type.base<Behaviour>()
      .method("Activate", static_cast<void (EventerCollision::*)()>(&EventerCollision::Activate))
      .method("Deactivate", static_cast<void (EventerCollision::*)()>(&EventerCollision::Deactivate));
}

EventerCollision::EventerCollision() : EventerSensor(&Eventer::_UseCollision, &Eventer::_Collision) {}

void EventerCollision::onTriggerEnter(Collider& other) {
  if (other.object()->tag() == "Playr") Activate();
}

void EventerCollision::onTriggerExit(Collider& other) {
  if (other.object()->tag() == "Playr") Deactivate();
}

}  // namespace gloam
