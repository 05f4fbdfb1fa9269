#pragma once
// Bleach bypass: a washed-out, high-contrast film look.
#include "game/filters/PostEffect.h"

namespace gloam {

class BleachsBypassPE : public PostEffect {
 public:
  float Scale = 2;
  gloam::Color Color{0.328125f, 0.328125f, 0.328125f, 0};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
