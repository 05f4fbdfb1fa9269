#pragma once
// Darkens the picture's edges into it, like an inked outline.
#include "game/filters/PostEffect.h"

namespace gloam {

class EdgesBlendPE : public PostEffect {
 public:
  int Smooth = 8;
  int Strength = 1;
  gloam::Color Color{0, 0, 0, 1};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
