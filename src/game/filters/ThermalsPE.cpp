/*
 * Passes one float, the threshold, to the shader and registers it by name.
 */
#include "game/filters/ThermalsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void ThermalsPE::setProperties(Material& m) const {
  set(m, "_Threshold", Threshold);
}

GLOAM_REGISTER(ThermalsPE) {
  type.base<PostEffect>()
      .field("Threshold", &ThermalsPE::Threshold);
}

}  // namespace gloam
