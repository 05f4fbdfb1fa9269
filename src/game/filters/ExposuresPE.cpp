/*
 * Sends the single Power value to the shader and registers it over PostEffect.
 */
#include "game/filters/ExposuresPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void ExposuresPE::setProperties(Material& m) const {
  set(m, "_Power", Power);
}

GLOAM_REGISTER(ExposuresPE) {
  type.base<PostEffect>()
      .field("Power", &ExposuresPE::Power);
}

}  // namespace gloam
