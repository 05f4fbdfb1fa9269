/*
 * Registers this fire on PhasedFire, adding no fields of its own.
 */
#include "game/lights/VolatileFire.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(VolatileFire) { type.base<PhasedFire>(); }

}  // namespace gloam
