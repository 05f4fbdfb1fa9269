/*
 * Extends D2FogsPE with one texture setting.
 */
#include "game/filters/D2FogsNoiseTexPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void D2FogsNoiseTexPE::setProperties(Material& m) const {
  // Without this call the inherited colour, size, speeds and density would not reach the material.
  D2FogsPE::setProperties(m);
  set(m, "_NoiseTex", Noise);
}

GLOAM_REGISTER(D2FogsNoiseTexPE) {
  type.base<D2FogsPE>()
      .field("Noise", &D2FogsNoiseTexPE::Noise);
}

}  // namespace gloam
