/*
 * Passes separate strengths for the vertical and the horizontal ripple to the shader, and
 * registers both fields so they can be found by name.
 */
#include "game/filters/UnderWatersPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void UnderWatersPE::setProperties(Material& m) const {
  set(m, "_VerticalStrength", VerticalStrength);
  set(m, "_HorizontalStrength", HorizontalStrength);
}

GLOAM_REGISTER(UnderWatersPE) {
  type.base<PostEffect>()
      .field("VerticalStrength", &UnderWatersPE::VerticalStrength)
      .field("HorizontalStrength", &UnderWatersPE::HorizontalStrength);
}

}  // namespace gloam
