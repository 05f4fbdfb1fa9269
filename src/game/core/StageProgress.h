#pragma once
// The story's progress as the levels' objects see it: the stage it has reached, and the way on
// that stage objects and event triggers take. The game manager (in story/, above them) is the one
// behaviour that answers it, on the object named and tagged "Management".
#include "runtime/core/behaviour.h"

namespace gloam {

class StageProgress : public Behaviour {
 public:
  // The current stage number; 0 or below means no stage.
  virtual int CurrentStage() const = 0;
  virtual void GoToStage(int nextStage) = 0;
  virtual void GoToNextStage() = 0;
};

}  // namespace gloam
