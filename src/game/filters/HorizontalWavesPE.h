#pragma once
// The picture waves sideways, row by row.
#include "game/filters/PostEffect.h"

namespace gloam {

class HorizontalWavesPE : public PostEffect {
 public:
  float SizeX = 30;
  float SizeY = 10;
  float Speed = 10;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
