/*
 * Subtracts half a sine from full light each second; a fraction of 0.25 gives about 0.29.
 */
#include "game/lights/IntenseEmergency.h"

#include "runtime/content/registry.h"

namespace gloam {

void IntenseEmergency::animate(double t) {
  timePassed = fractionOf(t);
  showFactor(1 - sine(kPi * timePassed));
}

GLOAM_REGISTER(IntenseEmergency) { type.base<LightBehavior>(); }

}  // namespace gloam
