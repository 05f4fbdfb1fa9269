/*
 * Passes noise, power and flicker to the shader under the same names with an underscore, and
 * registers the three as fields.
 */
#include "game/filters/NightVisionsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void NightVisionsPE::setProperties(Material& m) const {
  set(m, "_Noise", Noise);
  set(m, "_Power", Power);
  set(m, "_Flicker", Flicker);
}

GLOAM_REGISTER(NightVisionsPE) {
  type.base<PostEffect>()
      .field("Noise", &NightVisionsPE::Noise)
      .field("Power", &NightVisionsPE::Power)
      .field("Flicker", &NightVisionsPE::Flicker);
}

}  // namespace gloam
