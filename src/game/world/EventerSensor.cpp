#include "game/world/EventerSensor.h"

#include "game/world/Eventer.h"

namespace gloam {

// A sensor with no trigger above it has nothing to arm and switches itself off.
void EventerSensor::onStart() {
  _Event = object()->getComponentInParent<Eventer>();
  if (!_Event) {
    object()->setActive(false);
    return;
  }
  (*_Event).*uses_ = true;
}

void EventerSensor::Activate() {
  if (_Activated || !_Event) return;
  _Activated = true;
  (*_Event).*on_ = true;
  _Event->Action();
}

void EventerSensor::Deactivate() {
  if (!_Activated) return;
  _Activated = false;
  if (_Event) (*_Event).*on_ = false;
}

}  // namespace gloam
