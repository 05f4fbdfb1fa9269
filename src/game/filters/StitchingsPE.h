#pragma once
// Cross-stitch embroidery: a cross of thread per cell.
#include "game/filters/PostEffect.h"

namespace gloam {

class StitchingsPE : public PostEffect {
 public:
  bool Invert = true;
  float Size = 8;
  gloam::Color Color{0, 0, 0, 1};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
