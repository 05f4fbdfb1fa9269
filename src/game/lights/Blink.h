#pragma once
// A lamp that switches between full light and `minimumValue` every `timeBetween` seconds.
#include "game/lights/LightBehavior.h"

namespace gloam {

class Blink : public LightBehavior {
 public:
  float minimumValue = 0;
  float timeBetween = 1;
  bool startBright = true;

 protected:
  void onStart() override;
  void animate(double t) override;

 private:
  double nextSwitch_ = 0;
};

}  // namespace gloam
