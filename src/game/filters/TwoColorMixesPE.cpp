/*
 * Passes one number and two colours to the shader, and registers the same three fields by the
 * names they have in the class.
 */
#include "game/filters/TwoColorMixesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void TwoColorMixesPE::setProperties(Material& m) const {
  set(m, "_Luminance", Luminance);
  set(m, "_Color1", Color1);
  set(m, "_Color2", Color2);
}

GLOAM_REGISTER(TwoColorMixesPE) {
  type.base<PostEffect>()
      .field("Luminance", &TwoColorMixesPE::Luminance)
      .field("Color1", &TwoColorMixesPE::Color1)
      .field("Color2", &TwoColorMixesPE::Color2);
}

}  // namespace gloam
