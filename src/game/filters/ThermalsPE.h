#pragma once
// A thermal camera: brightness mapped from blue through green and yellow to red.
#include "game/filters/PostEffect.h"

namespace gloam {

class ThermalsPE : public PostEffect {
 public:
  float Threshold = 0.5f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
