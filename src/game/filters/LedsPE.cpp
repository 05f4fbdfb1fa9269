/*
 * Sends the lamp size, luminance and scan colour to the shader and registers them; ScanColor
 * starts as an opaque mid grey.
 */
#include "game/filters/LedsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void LedsPE::setProperties(Material& m) const {
  set(m, "_LedSize", LedSize);
  set(m, "_Luminance", Luminance);
  set(m, "_ScanColor", ScanColor);
}

GLOAM_REGISTER(LedsPE) {
  type.base<PostEffect>()
      .field("LedSize", &LedsPE::LedSize)
      .field("Luminance", &LedsPE::Luminance)
      .field("ScanColor", &LedsPE::ScanColor);
}

}  // namespace gloam
