#include "game/player/DependOnInputMode.h"

#include "game/interaction/Interactions.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void DependOnInputMode::onStart() {
  SceneObject* player = World::current().findWithTag("Playr");
  Interactions* interactions = player ? player->getComponentInChildren<Interactions>(true) : nullptr;
  if (!interactions || interactions->InputMode != _InputMode) object()->setActive(false);
}

GLOAM_REGISTER(DependOnInputMode) { type.base<Behaviour>().field("_InputMode", &DependOnInputMode::_InputMode); }

}  // namespace gloam
