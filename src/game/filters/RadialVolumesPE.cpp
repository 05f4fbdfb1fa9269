/*
 * Passes three float settings to the shader, each under its field name with a leading underscore,
 * and registers those fields.
 */
#include "game/filters/RadialVolumesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void RadialVolumesPE::setProperties(Material& m) const {
  set(m, "_Size", Size);
  set(m, "_Step", Step);
  set(m, "_Smooth", Smooth);
}

GLOAM_REGISTER(RadialVolumesPE) {
  type.base<PostEffect>()
      .field("Size", &RadialVolumesPE::Size)
      .field("Step", &RadialVolumesPE::Step)
      .field("Smooth", &RadialVolumesPE::Smooth);
}

}  // namespace gloam
