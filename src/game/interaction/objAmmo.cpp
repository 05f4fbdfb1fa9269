/*
 * Registers the ammunition amount by name so level content can set it.
 */
#include "game/interaction/objAmmo.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(objAmmo) { type.base<Behaviour>().field("_AmmunitionAmount", &objAmmo::_AmmunitionAmount); }

}  // namespace gloam
