#pragma once
// Duotone: dark parts in one colour, bright parts in the other.
#include "game/filters/PostEffect.h"

namespace gloam {

class TwoColorMixesPE : public PostEffect {
 public:
  float Luminance = 1;
  gloam::Color Color1{0.1f, 0.36f, 0.8f, 1};
  gloam::Color Color2{1, 0.8f, 0.55f, 1};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
