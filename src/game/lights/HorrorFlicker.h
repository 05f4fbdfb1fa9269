#pragma once
// A failing lamp: it jitters for the first tenth of every second, then holds full or dimmed
// light, chosen by a coin flip, for the rest of it.
#include "game/lights/LightBehavior.h"

namespace gloam {

class HorrorFlicker : public LightBehavior {
 public:
  float minimumValue = 0.6f;

 protected:
  void onStart() override;
  void animate(double t) override;

 private:
  bool holding_ = false;
};

}  // namespace gloam
