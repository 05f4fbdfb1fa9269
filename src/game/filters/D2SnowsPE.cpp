/*
 * Does for snow what D2RainsPE does for rain, with the same shader names but no tail: eight
 * settings go to the material and are registered over PostEffect.
 */
#include "game/filters/D2SnowsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// As with the rain, Luminance fills "_DarkMultiplier", ParticleMultiplier "_Multiplier" and
// LuminanceAdder "_LuminanceAdd".
void D2SnowsPE::setProperties(Material& m) const {
  set(m, "_Color", Color);
  set(m, "_Speed", Speed);
  set(m, "_Direction", Direction);
  set(m, "_Zoom", Zoom);
  set(m, "_DarkMode", DarkMode);
  set(m, "_DarkMultiplier", Luminance);
  set(m, "_Multiplier", ParticleMultiplier);
  set(m, "_LuminanceAdd", LuminanceAdder);
}

GLOAM_REGISTER(D2SnowsPE) {
  type.base<PostEffect>()
      .field("Color", &D2SnowsPE::Color)
      .field("Speed", &D2SnowsPE::Speed)
      .field("Direction", &D2SnowsPE::Direction)
      .field("Zoom", &D2SnowsPE::Zoom)
      .field("DarkMode", &D2SnowsPE::DarkMode)
      .field("Luminance", &D2SnowsPE::Luminance)
      .field("ParticleMultiplier", &D2SnowsPE::ParticleMultiplier)
      .field("LuminanceAdder", &D2SnowsPE::LuminanceAdder);
}

}  // namespace gloam
