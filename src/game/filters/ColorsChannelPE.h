#pragma once
// Scales the red, green and blue channels and the brightness.
#include "game/filters/PostEffect.h"

namespace gloam {

class ColorsChannelPE : public PostEffect {
 public:
  float Red = 1;
  float Green = 1;
  float Blue = 1;
  float Luminance = 1;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
