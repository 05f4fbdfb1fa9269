#pragma once
// Night vision: bright green, noisy and flickering.
#include "game/filters/PostEffect.h"

namespace gloam {

class NightVisionsPE : public PostEffect {
 public:
  float Noise = 0.5f;
  float Power = 0.5f;
  float Flicker = 0.1f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
