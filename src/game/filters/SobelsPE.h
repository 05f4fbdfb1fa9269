#pragma once
// Sobel edges in a colour over black.
#include "game/filters/PostEffect.h"

namespace gloam {

class SobelsPE : public PostEffect {
 public:
  gloam::Color Color{1, 0.4f, 0, 1};
  float Detail = 5;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
