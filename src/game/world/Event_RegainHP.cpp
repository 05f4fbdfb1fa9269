/*
 * Looks the player up once by tag at start and passes the configured amount to its RegainHealth on
 * each Action; if the lookup found no player, Action does nothing.
 */
#include "game/world/Event_RegainHP.h"

#include "game/player/Player.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

GLOAM_REGISTER(Event_RegainHP) {
  type.base<Behaviour>().field("RegainHP", &Event_RegainHP::RegainHP).method("Action", &Event_RegainHP::Action);
}

void Event_RegainHP::onStart() {
  if (SceneObject* player = findWithTag("Playr")) player_ = player->getComponent<Player>();
}

void Event_RegainHP::Action() {
  if (player_) player_->RegainHealth(RegainHP);
}

}  // namespace gloam
