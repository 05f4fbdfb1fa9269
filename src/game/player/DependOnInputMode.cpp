#include "game/player/DependOnInputMode.h"

#include "game/interaction/Interactions.h"
#include "game/player/Player.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

// A level's game manager sets the control mode before its first frame, which may come after this
// start; the player's initialiser then decides for every object waiting here.
void DependOnInputMode::onStart() {
  World& world = World::current();
  SceneObject* playerObject = world.findWithTag("Playr");
  Player* player = playerObject ? playerObject->getComponent<Player>() : nullptr;
  if (!player || player->controlModeSet() || !world.findWithTag("Management")) Decide();
}

void DependOnInputMode::Decide() {
  if (decided_) return;
  decided_ = true;
  SceneObject* player = World::current().findWithTag("Playr");
  Interactions* interactions = player ? player->getComponentInChildren<Interactions>(true) : nullptr;
  if (!interactions || interactions->InputMode != _InputMode) object()->setActive(false);
}

GLOAM_REGISTER(DependOnInputMode) { type.base<Behaviour>().field("_InputMode", &DependOnInputMode::_InputMode); }

}  // namespace gloam
