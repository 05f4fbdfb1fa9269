#include "game/interaction/Interactions.h"

#include "runtime/content/registry.h"
#include "runtime/render/camera.h"

namespace gloam {

GLOAM_REGISTER(Interactions) {
  type.base<Behaviour>()
      .field("cam", &Interactions::cam)
      .field("_interactionDistance", &Interactions::_interactionDistance)
      .field("_enemyDistance", &Interactions::_enemyDistance)
      .field("btnFire1", &Interactions::btnFire1)
      .field("InputMode", &Interactions::InputMode)
      .field("VRMode", &Interactions::VRMode);
}

}  // namespace gloam
