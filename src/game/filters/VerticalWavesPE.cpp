/*
 * Registers a filter that adds nothing to its base WavesPE.
 */
#include "game/filters/VerticalWavesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(VerticalWavesPE) { type.base<WavesPE>(); }

}  // namespace gloam
