#pragma once
// The picture pushed about by a scrolling noise texture.
#include <memory>

#include "game/filters/PostEffect.h"

namespace gloam {

class SimpleDisplacementsPE : public PostEffect {
 public:
  float Amount = 0.08f;
  float Speed = 0.2f;
  std::shared_ptr<Texture> Noise;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
