/*
 * Passes the edge colour and the detail value to the shader, and registers both fields by name.
 */
#include "game/filters/SobelsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void SobelsPE::setProperties(Material& m) const {
  set(m, "_Color", Color);
  set(m, "_Detail", Detail);
}

GLOAM_REGISTER(SobelsPE) {
  type.base<PostEffect>()
      .field("Color", &SobelsPE::Color)
      .field("Detail", &SobelsPE::Detail);
}

}  // namespace gloam
