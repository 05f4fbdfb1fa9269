#pragma once
// A crosshatched ink drawing: darker areas get more lines.
#include "game/filters/PostEffect.h"

namespace gloam {

class CrosshatchsPE : public PostEffect {
 public:
  gloam::Color Color1{0, 0, 0, 1};
  gloam::Color Color2{1, 1, 1, 1};
  int Size = 5;
  int Detail = 1;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
