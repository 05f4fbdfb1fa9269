#pragma once
// A police light: every `timeBetween` seconds it swaps its own colour and `secondColor` and hops
// `distanceBetween` along its local x and back; with `blink` it also pulses fast.
#include "game/lights/LightBehavior.h"

namespace gloam {

class PoliceBehavior : public LightBehavior {
 public:
  float timeBetween = 0.7f;
  Color secondColor = Color::blue();
  float distanceBetween = 1;
  bool blink = false;
  float blinkFrequency = 45;

  bool showsSecondColor() const { return second_; }

 protected:
  void onStart() override;
  void animate(double t) override;

 private:
  void change();
  Color colorNow() const { return second_ ? secondColor : originalColor; }

  bool second_ = false;
  Vector3 home_;
  double nextChange_ = 0;
};

}  // namespace gloam
