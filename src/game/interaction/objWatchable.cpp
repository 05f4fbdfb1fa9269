/*
 * Passes its object and the rotate flag to the player's interactions, which are looked up once at
 * start.
 */
#include "game/interaction/objWatchable.h"

#include "game/interaction/Interactions.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void objWatchable::onStart() {
  // A reference that is already set is kept and saves the search.
  if (_interactions) return;
  if (SceneObject* player = findWithTag("Playr")) _interactions = player->getComponentInChildren<Interactions>();
}

void objWatchable::Action() {
  // Without a player or its interactions the action does nothing.
  if (_interactions) _interactions->LookAtObject(object(), rotateOnPickup);
}

GLOAM_REGISTER(objWatchable) {
  type.base<Behaviour>()
      .field("rotateOnPickup", &objWatchable::rotateOnPickup)
      .method("Action", &objWatchable::Action);
}

}  // namespace gloam
