/*
 * Passes a switch, a size and a colour to the shader.
 */
#include "game/filters/StitchingsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// Invert is a bool, so its default reaches the shader as 1.
void StitchingsPE::setProperties(Material& m) const {
  set(m, "_Invert", Invert);
  set(m, "_Size", Size);
  set(m, "_Color", Color);
}

GLOAM_REGISTER(StitchingsPE) {
  type.base<PostEffect>()
      .field("Invert", &StitchingsPE::Invert)
      .field("Size", &StitchingsPE::Size)
      .field("Color", &StitchingsPE::Color);
}

}  // namespace gloam
