#pragma once
// An object whose action makes the calls that the level content lists.
#include "runtime/content/field_types.h"
#include "runtime/core/behaviour.h"

namespace gloam {

class objSpriteBtn : public Behaviour {
 public:
  EventList myEvent;

  void Action();
};

}  // namespace gloam
