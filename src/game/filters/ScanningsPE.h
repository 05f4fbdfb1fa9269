#pragma once
// A scanner: a band sweeps down the picture and marks bright parts in a colour.
#include "game/filters/PostEffect.h"

namespace gloam {

class ScanningsPE : public PostEffect {
 public:
  gloam::Color Luminance{0.2126f, 0.7152f, 0.0722f, 1};
  gloam::Color Color{1, 0.549f, 0.0392f, 1};
  float Speed = 2;
  float Threshold = 0.7f;
  float ScanWidth = 200;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
