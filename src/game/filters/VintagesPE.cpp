/*
 * Passes one float, Luminance, to the shader and registers it by name.
 */
#include "game/filters/VintagesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void VintagesPE::setProperties(Material& m) const {
  set(m, "_Luminance", Luminance);
}

GLOAM_REGISTER(VintagesPE) {
  type.base<PostEffect>()
      .field("Luminance", &VintagesPE::Luminance);
}

}  // namespace gloam
