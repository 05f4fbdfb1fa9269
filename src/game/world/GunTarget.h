#pragma once
// An enemy as the player's gun knows it: the one a shot is fired at (told apart by identity), and
// one that a shot falling near sends after the player. The walking enemy (in enemies/, above the
// world) is the one behaviour that answers it; the gun finds its targets under "Objects".
#include "runtime/core/behaviour.h"

namespace gloam {

class GunTarget : public Behaviour {
 public:
  virtual void AttackPlayer() = 0;
};

}  // namespace gloam
