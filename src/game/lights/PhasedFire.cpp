/*
 * Alternates two waver settings by the start and end times of the intense phase; once the end is
 * reached, schedule sets the next pair from the current frame.
 */
#include "game/lights/PhasedFire.h"

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void PhasedFire::onStart() {
  if (calmTime <= 0) calmTime = 1;
  if (intenseTime <= 0) intenseTime = 1;
  schedule(Time::time());
}

void PhasedFire::schedule(double calmFrom) {
  intenseStart_ = calmFrom + calmTime;
  intenseEnd_ = intenseStart_ + intenseTime;
}

void PhasedFire::animate(double t) {
  if (t >= intenseEnd_) schedule(t);
  // Worked out after schedule, so the frame that ends a cycle is already calm.
  intense_ = t >= intenseStart_;
  const Phase& p = intense_ ? intensePhase_ : calm_;
  showFactor(p.level - p.depth * sine(8 * kPi * t - 1.5));
}

GLOAM_REGISTER(PhasedFire) {
  type.base<LightBehavior>().field("calmTime", &PhasedFire::calmTime).field("intenseTime", &PhasedFire::intenseTime);
}

}  // namespace gloam
