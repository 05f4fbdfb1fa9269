#pragma once
// A lamp that flickers every frame: full light in `flickerFrequency` + 1 frames of a hundred on
// average, `minimumValue` in the rest.
#include "game/lights/LightBehavior.h"

namespace gloam {

class Flicker : public LightBehavior {
 public:
  float minimumValue = 0.5f;
  int flickerFrequency = 15;

 protected:
  void onStart() override;
  void animate(double t) override;
};

}  // namespace gloam
