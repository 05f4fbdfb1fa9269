#pragma once
// A halftone of round dots, one per block, sized by the block's brightness.
#include "game/filters/PostEffect.h"

namespace gloam {

class DotsPE : public PostEffect {
 public:
  float BlockSize = 15;
  float DotRadius = 5;
  gloam::Color EmptyColor{0, 0, 0, 1};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
