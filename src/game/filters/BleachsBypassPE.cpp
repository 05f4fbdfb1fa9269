/*
 * Copies Scale and Color into the material's shader properties and registers both members as
 * fields over PostEffect.
 */
#include "game/filters/BleachsBypassPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void BleachsBypassPE::setProperties(Material& m) const {
  set(m, "_Scale", Scale);
  set(m, "_Color", Color);
}

GLOAM_REGISTER(BleachsBypassPE) {
  type.base<PostEffect>()
      .field("Scale", &BleachsBypassPE::Scale)
      .field("Color", &BleachsBypassPE::Color);
}

}  // namespace gloam
