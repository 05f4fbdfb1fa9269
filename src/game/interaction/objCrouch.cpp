/*
 * Registers two position objects and two height flags by name as plain data for level content; no
 * behaviour is attached to them here.
 */
#include "game/interaction/objCrouch.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(objCrouch) {
  type.base<Behaviour>()
      .field("CrouchPosition", &objCrouch::CrouchPosition)
      .field("StandPosition", &objCrouch::StandPosition)
      .field("modifyYPositionForCrouch", &objCrouch::modifyYPositionForCrouch)
      .field("modifyYPositionForStand", &objCrouch::modifyYPositionForStand);
}

}  // namespace gloam
