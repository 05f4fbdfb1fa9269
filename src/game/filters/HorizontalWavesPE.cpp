/*
 * Registers the type with WavesPE as base, adding no fields.
 */
#include "game/filters/HorizontalWavesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(HorizontalWavesPE) { type.base<WavesPE>(); }

}  // namespace gloam
