/*
 * Passes the size and the blackness of the vignette to the shader, and registers both fields.
 */
#include "game/filters/VignettesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void VignettesPE::setProperties(Material& m) const {
  set(m, "_Size", Size);
  set(m, "_Blackness", Blackness);
}

GLOAM_REGISTER(VignettesPE) {
  type.base<PostEffect>()
      .field("Size", &VignettesPE::Size)
      .field("Blackness", &VignettesPE::Blackness);
}

}  // namespace gloam
