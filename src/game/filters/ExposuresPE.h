#pragma once
// Over- or under-exposure.
#include "game/filters/PostEffect.h"

namespace gloam {

class ExposuresPE : public PostEffect {
 public:
  float Power = 0.5f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
