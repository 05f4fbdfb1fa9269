/*
 * Passes a strength, a speed and a noise texture to the shader.
 */
#include "game/filters/SimpleDisplacementsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// The field Noise feeds the property "_NoiseTex", so the two names differ.
void SimpleDisplacementsPE::setProperties(Material& m) const {
  set(m, "_Amount", Amount);
  set(m, "_Speed", Speed);
  set(m, "_NoiseTex", Noise);
}

GLOAM_REGISTER(SimpleDisplacementsPE) {
  type.base<PostEffect>()
      .field("Amount", &SimpleDisplacementsPE::Amount)
      .field("Speed", &SimpleDisplacementsPE::Speed)
      .field("Noise", &SimpleDisplacementsPE::Noise);
}

}  // namespace gloam
