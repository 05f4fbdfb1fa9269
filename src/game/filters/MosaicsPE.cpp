/*
 * Passes BlockSize, its one setting, to the shader and registers it over PostEffect.
 */
#include "game/filters/MosaicsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void MosaicsPE::setProperties(Material& m) const {
  set(m, "_BlockSize", BlockSize);
}

GLOAM_REGISTER(MosaicsPE) {
  type.base<PostEffect>()
      .field("BlockSize", &MosaicsPE::BlockSize);
}

}  // namespace gloam
