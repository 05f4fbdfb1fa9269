/*
 * Passes three numbers and a noise texture to the shader.
 */
#include "game/filters/TV70sPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// The texture property is "_NoiseTex", while the field is registered as plain "Noise".
void TV70sPE::setProperties(Material& m) const {
  set(m, "_Corner", Corner);
  set(m, "_Scan", Scan);
  set(m, "_ShiftAmount", ShiftAmount);
  set(m, "_NoiseTex", Noise);
}

GLOAM_REGISTER(TV70sPE) {
  type.base<PostEffect>()
      .field("Corner", &TV70sPE::Corner)
      .field("Scan", &TV70sPE::Scan)
      .field("ShiftAmount", &TV70sPE::ShiftAmount)
      .field("Noise", &TV70sPE::Noise);
}

}  // namespace gloam
