/*
 * Sends block size, dot radius and the empty colour to the shader, the last as plain "_Color", and
 * registers the three settings.
 */
#include "game/filters/DotsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void DotsPE::setProperties(Material& m) const {
  set(m, "_BlockSize", BlockSize);
  set(m, "_DotRadius", DotRadius);
  set(m, "_Color", EmptyColor);
}

GLOAM_REGISTER(DotsPE) {
  type.base<PostEffect>()
      .field("BlockSize", &DotsPE::BlockSize)
      .field("DotRadius", &DotsPE::DotRadius)
      .field("EmptyColor", &DotsPE::EmptyColor);
}

}  // namespace gloam
