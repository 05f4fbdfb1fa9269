#pragma once
// An intense emergency lamp: full at every whole second, dark at every half.
#include "game/lights/LightBehavior.h"

namespace gloam {

class IntenseEmergency : public LightBehavior {
 protected:
  void animate(double t) override;
};

}  // namespace gloam
