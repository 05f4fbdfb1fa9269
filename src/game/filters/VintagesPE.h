#pragma once
// An old photograph: sepia, faded, with dark corners.
#include "game/filters/PostEffect.h"

namespace gloam {

class VintagesPE : public PostEffect {
 public:
  float Luminance = 1;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
