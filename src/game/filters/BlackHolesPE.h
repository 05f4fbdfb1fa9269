#pragma once
// A black hole that swirls the picture around a point.
#include "game/filters/PostEffect.h"

namespace gloam {

class BlackHolesPE : public PostEffect {
 public:
  float HoleSize = 0.05f;
  gloam::Vector2 Position{0.3f, 0.5f};
  float Size = 75;
  float Radius = 10;
  float Speed = 50;
  float Luminance = 2;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
