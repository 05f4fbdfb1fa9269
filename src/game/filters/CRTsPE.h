#pragma once
// An old cathode-ray screen: rolling scan line, shifted and noisy colours.
#include "game/filters/PostEffect.h"

namespace gloam {

class CRTsPE : public PostEffect {
 public:
  float NoiseX = 0;
  gloam::Vector3 Offset{0, 0, 0};
  float RGBNoise = 0;
  float ScanLineTail = 0.5f;
  float ScanLineSpeed = 100;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
