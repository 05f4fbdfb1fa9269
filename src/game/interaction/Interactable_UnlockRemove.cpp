/*
 * Destroys the object named in _RemoveObject when told to act, and leaves the object that carries
 * this behaviour in place.
 */
#include "game/interaction/Interactable_UnlockRemove.h"

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void Interactable_UnlockRemove::Action() { destroy(_RemoveObject.get()); }

GLOAM_REGISTER(Interactable_UnlockRemove) {
  type.base<Behaviour>().field("_RemoveObject", &Interactable_UnlockRemove::_RemoveObject).method("Action", &Interactable_UnlockRemove::Action);
}

}  // namespace gloam
