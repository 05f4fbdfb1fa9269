#pragma once
// A calm emergency lamp: dims to 40 % and back once a second.
#include "game/lights/LightBehavior.h"

namespace gloam {

class CalmEmergency : public LightBehavior {
 protected:
  void animate(double t) override;
};

}  // namespace gloam
