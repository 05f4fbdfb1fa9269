/*
 * Sends six settings to the material, the texture Noise among them as "_NoiseTex", and registers
 * all six. Noise starts as a null pointer, so a texture has to be assigned before there is one to
 * send.
 */
#include "game/filters/D2RainsFastPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void D2RainsFastPE::setProperties(Material& m) const {
  set(m, "_Color", Color);
  set(m, "_NoiseTex", Noise);
  set(m, "_Density", Density);
  set(m, "_Speed", Speed);
  set(m, "_Exposure", Exposure);
  set(m, "_Direction", Direction);
}

GLOAM_REGISTER(D2RainsFastPE) {
  type.base<PostEffect>()
      .field("Color", &D2RainsFastPE::Color)
      .field("Noise", &D2RainsFastPE::Noise)
      .field("Density", &D2RainsFastPE::Density)
      .field("Speed", &D2RainsFastPE::Speed)
      .field("Exposure", &D2RainsFastPE::Exposure)
      .field("Direction", &D2RainsFastPE::Direction);
}

}  // namespace gloam
