#pragma once
// Seen through bumpy glass: a normal map bends the picture under an overlay.
#include <memory>

#include "game/filters/PostEffect.h"

namespace gloam {

class RefractionsPE : public PostEffect {
 public:
  float ReflDistort = 0.05f;
  std::shared_ptr<Texture> Overlay;
  std::shared_ptr<Texture> BumpMap;
  float TileX = 1;
  float TileY = 1;
  float Luminance = 1;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
