#pragma once
// A wall of LEDs: round lamps in a grid with dark gaps.
#include "game/filters/PostEffect.h"

namespace gloam {

class LedsPE : public PostEffect {
 public:
  float LedSize = 2;
  float Luminance = 1.5f;
  gloam::Color ScanColor{0.5f, 0.5f, 0.5f, 1};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
