#pragma once
// A charcoal drawing: dark strokes along the picture's edges on paper white.
#include "game/filters/PostEffect.h"

namespace gloam {

class CharcoalsPE : public PostEffect {
 public:
  float Strength = 100;
  gloam::Color LineColor{0.328125f, 0.328125f, 0.328125f, 0};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
