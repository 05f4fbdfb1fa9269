#pragma once
// Sharp around a focus point, blurred further out.
#include "game/filters/PostEffect.h"

namespace gloam {

class FocusedBlursPE : public PostEffect {
 public:
  gloam::Vector3 Focus{0.5f, 0.5f, 1};
  float Step = 10;
  float Radius = 0.1f;
  float NeighbourPixels = 10;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
