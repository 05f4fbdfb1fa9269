#pragma once
// Turns its object every physics step by these Euler angles, in degrees, about its own axes.
#include "runtime/core/behaviour.h"

namespace gloam {

class SimpleRotater : public Behaviour {
 public:
  float XSpeed = 0;
  float YSpeed = 0;
  float ZSpeed = 0;

 protected:
  void onFixedStep() override;
};

}  // namespace gloam
