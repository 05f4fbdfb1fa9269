#pragma once
// A fire whose phases waver deeper than those of Fire.
#include "game/lights/PhasedFire.h"

namespace gloam {

class VolatileFire : public PhasedFire {
 public:
  VolatileFire() : PhasedFire({0.95f, 0.05f}, {0.92f, 0.08f}) {}
};

}  // namespace gloam
