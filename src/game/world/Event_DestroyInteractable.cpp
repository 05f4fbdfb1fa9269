/*
 * Lets content remove an interactable by calling Action by name; with nothing bound, the call has
 * no effect.
 */
#include "game/world/Event_DestroyInteractable.h"

#include "game/interaction/Interactable.h"
#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(Event_DestroyInteractable) {
  type.base<Behaviour>()
      .field("_Interactable", &Event_DestroyInteractable::_Interactable)
      .method("Action", &Event_DestroyInteractable::Action);
}

void Event_DestroyInteractable::Action() {
  if (_Interactable) _Interactable->Destroy();
}

}  // namespace gloam
