#pragma once
// A barrel-distorting lens.
#include "game/filters/PostEffect.h"

namespace gloam {

class DistortedLensPE : public PostEffect {
 public:
  float Power = 0.7f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
