#pragma once
// An embossed relief lit from an angle.
#include "game/filters/PostEffect.h"

namespace gloam {

class EmbossPE : public PostEffect {
 public:
  float Strength = 3;
  float Angle = 90;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
