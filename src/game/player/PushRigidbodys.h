#pragma once
// Pushes the loose physics objects that the player's capsule runs into, and presses down on those
// it steps onto.
#include "runtime/core/behaviour.h"

namespace gloam {

class PushRigidbodys : public Behaviour {
 public:
  float pushPower = 2;
  float weight = 6;

 protected:
  void onControllerHit(const ControllerHit& hit) override;
};

}  // namespace gloam
