#pragma once
// Drifting fog shaped by a noise texture.
#include "game/filters/D2FogsPE.h"

namespace gloam {

class D2FogsNoiseTexPE : public D2FogsPE {
 public:
  std::shared_ptr<Texture> Noise;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
