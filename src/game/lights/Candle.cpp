/*
 * Wavers the factor between 0.92 and 1 once every two seconds.
 */
#include "game/lights/Candle.h"

#include "runtime/content/registry.h"

namespace gloam {

void Candle::animate(double t) { showFactor(0.96f - 0.04f * sine(kPi * t)); }

GLOAM_REGISTER(Candle) { type.base<LightBehavior>(); }

}  // namespace gloam
