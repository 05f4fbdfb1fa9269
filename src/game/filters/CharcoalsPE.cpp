/*
 * Passes Strength and LineColor to the shader as they stand, with no clamping here, and registers
 * both over PostEffect.
 */
#include "game/filters/CharcoalsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void CharcoalsPE::setProperties(Material& m) const {
  set(m, "_Strength", Strength);
  set(m, "_LineColor", LineColor);
}

GLOAM_REGISTER(CharcoalsPE) {
  type.base<PostEffect>()
      .field("Strength", &CharcoalsPE::Strength)
      .field("LineColor", &CharcoalsPE::LineColor);
}

}  // namespace gloam
