#pragma once
// A torch: a quick, shallow waver of brightness.
#include "game/lights/LightBehavior.h"

namespace gloam {

class Torch : public LightBehavior {
 protected:
  void animate(double t) override;
};

}  // namespace gloam
