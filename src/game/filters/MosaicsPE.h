#pragma once
// A mosaic of square blocks, each of one colour.
#include "game/filters/PostEffect.h"

namespace gloam {

class MosaicsPE : public PostEffect {
 public:
  float BlockSize = 15;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
