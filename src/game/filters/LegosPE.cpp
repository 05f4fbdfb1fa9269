/*
 * Sends BlockSize as a float and Shadow as a bool to the shader, and registers both settings.
 */
#include "game/filters/LegosPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void LegosPE::setProperties(Material& m) const {
  set(m, "_BlockSize", BlockSize);
  set(m, "_Shadow", Shadow);
}

GLOAM_REGISTER(LegosPE) {
  type.base<PostEffect>()
      .field("BlockSize", &LegosPE::BlockSize)
      .field("Shadow", &LegosPE::Shadow);
}

}  // namespace gloam
