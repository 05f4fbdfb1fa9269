/*
 * Registers the target position and the height flag by name for level content to set.
 */
#include "game/interaction/objTeleporter.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(objTeleporter) {
  type.base<Behaviour>()
      .field("targetPosition", &objTeleporter::targetPosition)
      .field("modifyYPosition", &objTeleporter::modifyYPosition);
}

}  // namespace gloam
