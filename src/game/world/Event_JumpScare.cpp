/*
 * Hides the target at start, then shows it for _time seconds once _delay has passed after each
 * Action.
 */
#include "game/world/Event_JumpScare.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(Event_JumpScare) {
  type.base<Behaviour>()
      .field("_TargetObject", &Event_JumpScare::_TargetObject)
      .field("_time", &Event_JumpScare::_time)
      .field("_delay", &Event_JumpScare::_delay)
      .method("Action", &Event_JumpScare::Action);
}

void Event_JumpScare::onStart() {
  if (_TargetObject) _TargetObject->setActive(false);
}

void Event_JumpScare::Action() {
  if (_TargetObject) startSequence(Scare());
}

Sequence Event_JumpScare::Scare() {
  co_await seconds(_delay);
  // The target is checked after each wait because it may be destroyed meanwhile. A delay of 0.5
  // and a time of 1 show it from 0.5 to 1.5 seconds.
  if (_TargetObject) _TargetObject->setActive(true);
  co_await seconds(_time);
  if (_TargetObject) _TargetObject->setActive(false);
}

}  // namespace gloam
