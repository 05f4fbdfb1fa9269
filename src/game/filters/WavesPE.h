#pragma once
// A picture that waves: the sideways and the up-and-down filters take the same properties and
// differ only in their shader.
#include "game/filters/PostEffect.h"

namespace gloam {

class WavesPE : public PostEffect {
 public:
  float SizeX = 30;
  float SizeY = 10;
  float Speed = 10;

 protected:
  WavesPE() = default;  // the shared half only: content places one of the two filters
  void setProperties(Material& m) const override;
};

}  // namespace gloam
