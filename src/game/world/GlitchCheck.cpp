/*
 * Records a rescue height once at start and lifts the player to it on entering the volume.
 */
#include "game/world/GlitchCheck.h"

#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"

namespace gloam {

GLOAM_REGISTER(GlitchCheck) { type.base<Behaviour>(); }

void GlitchCheck::onStart() {
  SceneObject* player = findWithTag("Playr");
  // A player starting at y 1 is put back at 1.2; with no player found the height is 2.
  _playrHeight = player ? player->position().y + 0.2f : 2.0f;
}

void GlitchCheck::onTriggerEnter(Collider& other) {
  SceneObject& o = *other.object();
  if (o.tag() != "Playr") return;
  Log::write("GlitchCollision!");
  o.setPosition({o.position().x, _playrHeight, o.position().z});
}

}  // namespace gloam
