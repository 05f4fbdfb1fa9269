#pragma once
// Level content marks an ammunition pick-up with this; its interactable does all the object does.
#include "runtime/core/behaviour.h"

namespace gloam {

class objAmmo : public Behaviour {
 public:
  int _AmmunitionAmount = 0;
};

}  // namespace gloam
