#pragma once
// The level's sequences after a hit, which the player starts and runs under itself: the death that
// ends in the death menu or scene, and the respawn after a ghost's hit the player survives. The
// stage director (in story/, above the player) runs them, beside the game manager.
#include "runtime/core/behaviour.h"

namespace gloam {

class DeathAndRespawn : public Behaviour {
 public:
  virtual Sequence Death() = 0;
  virtual Sequence Respawn() = 0;
};

}  // namespace gloam
