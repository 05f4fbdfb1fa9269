#pragma once
// Under water: the picture ripples both ways, tinted blue-green.
#include "game/filters/PostEffect.h"

namespace gloam {

class UnderWatersPE : public PostEffect {
 public:
  float VerticalStrength = 4;
  float HorizontalStrength = 5;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
