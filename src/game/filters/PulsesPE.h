#pragma once
// The picture swells and shrinks in rings from the centre.
#include "game/filters/PostEffect.h"

namespace gloam {

class PulsesPE : public PostEffect {
 public:
  float Speed = 5;
  float Iteration = 10;
  float Min = 0.1f;
  float Max = 0.3f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
