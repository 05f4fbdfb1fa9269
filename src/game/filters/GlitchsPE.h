#pragma once
// A broken signal: rows jump sideways and colours split now and then.
#include "game/filters/PostEffect.h"

namespace gloam {

class GlitchsPE : public PostEffect {
 public:
  float Noise = 0.04f;
  float Speed = 10;
  float Size = 3;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
