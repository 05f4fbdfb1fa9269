#include "game/player/DependOnInputMode.h"

#include "game/player/Player.h"
#include "game/player/PlayerFocus.h"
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
  const PlayerFocus* focus = player ? player->getComponentInChildren<PlayerFocus>(true) : nullptr;
  if (!focus || focus->ControlMode() != _InputMode) object()->setActive(false);
}

GLOAM_REGISTER(DependOnInputMode) { type.base<Behaviour>().field("_InputMode", &DependOnInputMode::_InputMode); }

}  // namespace gloam
