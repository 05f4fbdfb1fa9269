/*
 * Hands the number of steps to the shader.
 */
#include "game/filters/PosterizesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// The cast selects the float overload; a plain int would be ambiguous with bool.
void PosterizesPE::setProperties(Material& m) const {
  set(m, "_Level", static_cast<float>(Level));
}

GLOAM_REGISTER(PosterizesPE) {
  type.base<PostEffect>()
      .field("Level", &PosterizesPE::Level);
}

}  // namespace gloam
