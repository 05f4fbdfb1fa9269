#pragma once
// A trigger volume that moves the story on when the player walks into it: at a given stage (or at
// any), to a given stage (or to the next). The placeholder levels use it as their way onward.
#include "runtime/core/behaviour.h"

namespace gloam {

class StageGate : public Behaviour {
 public:
  // The stage at which the gate opens; -1: at any stage.
  int atStage = -1;
  // Above 0: the stage to go to; otherwise the next one.
  int goToStage = 0;

 protected:
  void onTriggerEnter(Collider& other) override;

 private:
  bool passed_ = false;
};

}  // namespace gloam
