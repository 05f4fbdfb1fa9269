/*
 * Runs the calls listed in level content when its registered action is invoked.
 */
#include "game/interaction/objSpriteBtn.h"

#include "runtime/content/registry.h"

namespace gloam {

void objSpriteBtn::Action() { invoke(myEvent); }

GLOAM_REGISTER(objSpriteBtn) {
  type.base<Behaviour>().field("myEvent", &objSpriteBtn::myEvent).method("Action", &objSpriteBtn::Action);
}

}  // namespace gloam
