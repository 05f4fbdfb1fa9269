#pragma once
// Posterised: each channel in `Level` steps.
#include "game/filters/PostEffect.h"

namespace gloam {

class PosterizesPE : public PostEffect {
 public:
  int Level = 8;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
