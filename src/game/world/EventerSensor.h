#pragma once
// What the two sensors of a trigger share: each arms the Eventer on its object or above it while
// it is on, through its own pair of the Eventer's flags, and tries to fire it when it comes on.
#include "runtime/core/behaviour.h"

namespace gloam {

class Eventer;

class EventerSensor : public Behaviour {
 public:
  bool _Activated = false;
  Ref<Eventer> _Event;

  void Activate();
  void Deactivate();

 protected:
  // The Eventer's flags of this kind of sensor: it exists, and it is on.
  EventerSensor(bool Eventer::*uses, bool Eventer::*on) : uses_(uses), on_(on) {}
  void onStart() override;

 private:
  bool Eventer::*uses_;
  bool Eventer::*on_;
};

}  // namespace gloam
