#pragma once
// The weapon among the player's objects, as the hand knows it: the hand, holding something, asks
// it to fire at the enemy in focus. The player's gun (in world/, above the interaction) is the one
// behaviour that answers it.
#include "runtime/core/behaviour.h"

namespace gloam {

class SceneObject;

class HeldWeapon : public Behaviour {
 public:
  // Fires at the enemy's object (or at none) when the weapon is out; false when no shot was fired.
  virtual bool FireAt(SceneObject* enemy) = 0;
};

}  // namespace gloam
