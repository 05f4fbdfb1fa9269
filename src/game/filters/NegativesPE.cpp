/*
 * Registers the effect with PostEffect as base; it has no settings.
 */
#include "game/filters/NegativesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(NegativesPE) { type.base<PostEffect>(); }

}  // namespace gloam
