/*
 * Registers the one-way traveller on MoveBetween, adding no fields.
 */
#include "game/lights/MoveOneWay.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(MoveOneWay) { type.base<MoveBetween>(); }

}  // namespace gloam
