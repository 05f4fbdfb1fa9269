#pragma once
// Removes content meant for another control mode: its object stays on only when the player's
// control mode is the one named here. The test is made once, after the game manager has set the
// control mode, wherever the object sits in the scene.
#include "runtime/core/behaviour.h"

namespace gloam {

class DependOnInputMode : public Behaviour {
 public:
  int _InputMode = 0;

  // Keeps or switches off the object by the control mode; later calls change nothing.
  void Decide();

 protected:
  void onStart() override;

 private:
  bool decided_ = false;
};

}  // namespace gloam
