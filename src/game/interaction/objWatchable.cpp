#include "game/interaction/objWatchable.h"

#include "game/interaction/Interactions.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void objWatchable::onStart() {
  if (SceneObject* player = findWithTag("Playr")) _interactions = player->getComponentInChildren<Interactions>(true);
}

void objWatchable::Action() {
  if (Interactions* interactions = _interactions.get()) interactions->LookAtObject(object(), rotateOnPickup);
}

GLOAM_REGISTER(objWatchable) {
  type.base<Behaviour>().field("rotateOnPickup", &objWatchable::rotateOnPickup).method("Action", &objWatchable::Action);
}

}  // namespace gloam
