#pragma once
// Removes content meant for another control mode: its object stays on only when the player's
// control mode is the one named here.
#include "runtime/core/behaviour.h"

namespace gloam {

class DependOnInputMode : public Behaviour {
 public:
  int _InputMode = 0;

 protected:
  void onStart() override;
};

}  // namespace gloam
