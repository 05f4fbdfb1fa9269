#pragma once
// Heat haze: the picture shimmers and bright parts glow.
#include "game/filters/PostEffect.h"

namespace gloam {

class HeatsPE : public PostEffect {
 public:
  float Threshold = 0.3f;
  float Noise = 0.8f;
  float Light = 0.7f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
