/*
 * Copies noise, speed and size into the material under matching names and registers the three as
 * fields over PostEffect.
 */
#include "game/filters/GlitchsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void GlitchsPE::setProperties(Material& m) const {
  set(m, "_Noise", Noise);
  set(m, "_Speed", Speed);
  set(m, "_Size", Size);
}

GLOAM_REGISTER(GlitchsPE) {
  type.base<PostEffect>()
      .field("Noise", &GlitchsPE::Noise)
      .field("Speed", &GlitchsPE::Speed)
      .field("Size", &GlitchsPE::Size);
}

}  // namespace gloam
