/*
 * Feeds two colours and two whole numbers to the shader and registers the four settings.
 */
#include "game/filters/CrosshatchsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void CrosshatchsPE::setProperties(Material& m) const {
  set(m, "_Color1", Color1);
  set(m, "_Color2", Color2);
  // Size and Detail go through setInt, so they are handed over as integers.
  setInt(m, "_Size", Size);
  setInt(m, "_Detail", Detail);
}

GLOAM_REGISTER(CrosshatchsPE) {
  type.base<PostEffect>()
      .field("Color1", &CrosshatchsPE::Color1)
      .field("Color2", &CrosshatchsPE::Color2)
      .field("Size", &CrosshatchsPE::Size)
      .field("Detail", &CrosshatchsPE::Detail);
}

}  // namespace gloam
