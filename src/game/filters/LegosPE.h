#pragma once
// Building bricks: blocks of one colour, with studs shaded when `Shadow` is set.
#include "game/filters/PostEffect.h"

namespace gloam {

class LegosPE : public PostEffect {
 public:
  float BlockSize = 50;
  bool Shadow = true;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
