/*
 * Drives the factor along half a sine each second: 0.7 at its ends, 0.4 midway.
 */
#include "game/lights/CalmEmergency.h"

#include "runtime/content/registry.h"

namespace gloam {

void CalmEmergency::animate(double t) {
  timePassed = fractionOf(t);
  showFactor(0.7f - 0.3f * sine(kPi * timePassed));
}

GLOAM_REGISTER(CalmEmergency) { type.base<LightBehavior>(); }

}  // namespace gloam
