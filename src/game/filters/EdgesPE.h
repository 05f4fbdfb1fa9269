#pragma once
// Only the edges, in one colour on a background colour.
#include "game/filters/PostEffect.h"

namespace gloam {

class EdgesPE : public PostEffect {
 public:
  float Threshold = 0.25f;
  gloam::Color Color{0.5f, 0.5f, 0.5f, 1};
  gloam::Color BackgroundColor{0, 0, 0, 1};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
