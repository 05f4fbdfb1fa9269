#pragma once
// Lightning seen through a window: each flash pulses at one of three speeds, chosen when it
// begins.
#include "game/lights/ThunderFlash.h"

namespace gloam {

class ThunderWindow : public ThunderFlash {
 public:
  int pulseRate() const { return rate_; }

 protected:
  float flashFactor(double t, bool first) override;

 private:
  int rate_ = 3;
};

}  // namespace gloam
