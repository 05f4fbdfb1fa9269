#pragma once
// A drunken view: the picture sways and its colour channels drift apart.
#include "game/filters/PostEffect.h"

namespace gloam {

class AlcoholsPE : public PostEffect {
 public:
  bool SeperateColorChannels = true;
  float Size = 0.02f;
  float MainMultiplier = 1;
  float RedMultiplier = 0.3f;
  float GreenMultiplier = 0.3f;
  float BlueMultiplier = 0.3f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
