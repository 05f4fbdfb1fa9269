/*
 * Registers this fire on PhasedFire, adding no fields of its own.
 */
#include "game/lights/Fire.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(Fire) { type.base<PhasedFire>(); }

}  // namespace gloam
