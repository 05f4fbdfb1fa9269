#pragma once
// Fast rain streaks drawn from a noise texture.
#include <memory>

#include "game/filters/PostEffect.h"

namespace gloam {

class D2RainsFastPE : public PostEffect {
 public:
  gloam::Color Color{1, 1, 1, 1};
  std::shared_ptr<Texture> Noise;
  float Density = 1.4f;
  float Speed = 0.1f;
  float Exposure = 5;
  float Direction = -0.32f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
