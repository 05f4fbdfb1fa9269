#pragma once
// A fire that burns calmly for `calmTime` seconds, then intensely for `intenseTime`, and again;
// the two phases waver alike and differ in depth.
#include "game/lights/LightBehavior.h"

namespace gloam {

class PhasedFire : public LightBehavior {
 public:
  int calmTime = 5;
  int intenseTime = 3;

  bool intense() const { return intense_; }

 protected:
  // Each phase's factor is level − depth × s(8πt − 1.5).
  struct Phase {
    float level;
    float depth;
  };
  PhasedFire(Phase calm, Phase intense) : calm_(calm), intensePhase_(intense) {}
  void onStart() override;
  void animate(double t) override;

 private:
  void schedule(double calmFrom);

  Phase calm_;
  Phase intensePhase_;
  double intenseStart_ = 0;
  double intenseEnd_ = 0;
  bool intense_ = false;
};

}  // namespace gloam
