/*
 * Registers the one-way fade on DualColor, adding no fields.
 */
#include "game/lights/DualColorSimple.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(DualColorSimple) { type.base<DualColor>(); }

}  // namespace gloam
