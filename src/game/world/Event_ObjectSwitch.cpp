/*
 * Applies the stored _State to the target rather than toggling it, so repeated calls give the same
 * result; an empty target is ignored.
 */
#include "game/world/Event_ObjectSwitch.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(Event_ObjectSwitch) {
  type.base<Behaviour>()
      .field("_TargetObject", &Event_ObjectSwitch::_TargetObject)
      .field("_State", &Event_ObjectSwitch::_State)
      .method("Action", &Event_ObjectSwitch::Action);
}

void Event_ObjectSwitch::Action() {
  if (_TargetObject) _TargetObject->setActive(_State);
}

}  // namespace gloam
