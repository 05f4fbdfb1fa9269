#pragma once
// A lamp that now and then flickers for a moment, then stays dark, bright, or either by chance
// until the next flicker; `restrict` keeps `restrictValue` seconds between flickers.
#include "game/lights/LightBehavior.h"

namespace gloam {

class FlickerBehavior : public LightBehavior {
 public:
  enum class stayList { StayDark = 0, StayBright = 1, Randomize = 2 };

  stayList currentStay = stayList::StayDark;
  float frequency = 28;
  float minimumValue = 0;
  float chanceToFlicker = 0.1f;
  float maxFlickerTime = 1;
  bool restrict = false;
  float restrictValue = 1;

  bool flickering() const { return flickering_; }

 protected:
  void onStart() override;
  void animate(double t) override;

 private:
  void endFlicker(double t);
  float stayFactor() const;

  float minFlickerTime = 0.001f;
  bool flickering_ = false;
  double flickerEnd_ = 0;
  double allowedFrom_ = 0;
};

}  // namespace gloam
