/*
 * Hands the grain setting to the shader.
 */
#include "game/filters/SimplesNoisePE.h"

#include "runtime/content/registry.h"

namespace gloam {

// Noise is an int; the cast avoids an ambiguous overload.
void SimplesNoisePE::setProperties(Material& m) const {
  set(m, "_Noise", static_cast<float>(Noise));
}

GLOAM_REGISTER(SimplesNoisePE) {
  type.base<PostEffect>()
      .field("Noise", &SimplesNoisePE::Noise);
}

}  // namespace gloam
