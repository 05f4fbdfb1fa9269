/*
 * Removes the component at start if its object is static; other objects keep it.
 */
#include "game/world/Pickupable.h"

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void Pickupable::onStart() {
  if (object()->isStatic) destroy(this);
}

GLOAM_REGISTER(Pickupable) { type.base<Behaviour>(); }

}  // namespace gloam
