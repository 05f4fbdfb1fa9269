/*
 * Holds the rain's settings and their defaults; setProperties is the one override.
 */
#pragma once
// Falling rain laid over the picture.
#include "game/filters/PostEffect.h"

namespace gloam {

class D2RainsPE : public PostEffect {
 public:
  // The type is qualified because the member has the same name and hides it inside the class.
  gloam::Color Color{1, 1, 1, 1};
  float Speed = 4;
  float Tail = 0.03f;
  float Direction = 0.2f;
  float Zoom = 1.2f;
  bool DarkMode = false;
  float Luminance = 1;
  float ParticleMultiplier = 10;
  float LuminanceAdder = 0.002f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
