#pragma once
// Unlocks, closes or opens, and locks a door when its host fires: a slammed door the player can
// open again, or one held open and locked.
#include "runtime/core/behaviour.h"

namespace gloam {

class objDoor;

class Event_Door : public Behaviour {
 public:
  Ref<objDoor> _Door;
  bool _Open = false;
  bool _Lock = false;

  void Action();
};

}  // namespace gloam
