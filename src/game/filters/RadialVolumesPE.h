#pragma once
// Light streaks radiating from the centre (a radial blur).
#include "game/filters/PostEffect.h"

namespace gloam {

class RadialVolumesPE : public PostEffect {
 public:
  float Size = 45;
  float Step = 10;
  float Smooth = 0.08f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
