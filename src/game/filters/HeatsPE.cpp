/*
 * Passes threshold, noise and light to the shader as plain floats, by default 0.3, 0.8 and 0.7,
 * and registers them.
 */
#include "game/filters/HeatsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void HeatsPE::setProperties(Material& m) const {
  set(m, "_Threshold", Threshold);
  set(m, "_Noise", Noise);
  set(m, "_Light", Light);
}

GLOAM_REGISTER(HeatsPE) {
  type.base<PostEffect>()
      .field("Threshold", &HeatsPE::Threshold)
      .field("Noise", &HeatsPE::Noise)
      .field("Light", &HeatsPE::Light);
}

}  // namespace gloam
