#pragma once
// Level content marks a teleporting object with this; its interactable does all the object does.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"

namespace gloam {

class objTeleporter : public Behaviour {
 public:
  Vector3 targetPosition;
  bool modifyYPosition = false;
};

}  // namespace gloam
