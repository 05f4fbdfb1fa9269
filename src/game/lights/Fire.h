#pragma once
// A fire with calm and intense phases.
#include "game/lights/PhasedFire.h"

namespace gloam {

class Fire : public PhasedFire {
 public:
  Fire() : PhasedFire({0.97f, 0.03f}, {0.93f, 0.07f}) {}
};

}  // namespace gloam
