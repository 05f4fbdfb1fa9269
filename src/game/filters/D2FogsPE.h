#pragma once
// Drifting fog laid over the picture.
#include "game/filters/PostEffect.h"

namespace gloam {

class D2FogsPE : public PostEffect {
 public:
  gloam::Color Color{1, 1, 1, 1};
  float Size = 1;
  float HorizontalSpeed = 0.2f;
  float VerticalSpeed = 0;
  float Density = 2;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
