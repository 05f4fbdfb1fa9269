#pragma once
// The picture waves up and down, column by column.
#include "game/filters/PostEffect.h"

namespace gloam {

class VerticalWavesPE : public PostEffect {
 public:
  float SizeX = 30;
  float SizeY = 10;
  float Speed = 10;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
