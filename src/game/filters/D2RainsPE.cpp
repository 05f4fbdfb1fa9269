/*
 * Carries the rain settings into the material and registers the same nine as fields over
 * PostEffect.
 */
#include "game/filters/D2RainsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// Three settings go out under other names: Luminance as "_DarkMultiplier", ParticleMultiplier as
// "_Multiplier" and LuminanceAdder as "_LuminanceAdd". A rename on either side has to keep these
// pairs.
void D2RainsPE::setProperties(Material& m) const {
  set(m, "_Color", Color);
  set(m, "_Speed", Speed);
  set(m, "_Tail", Tail);
  set(m, "_Direction", Direction);
  set(m, "_Zoom", Zoom);
  set(m, "_DarkMode", DarkMode);
  set(m, "_DarkMultiplier", Luminance);
  set(m, "_Multiplier", ParticleMultiplier);
  set(m, "_LuminanceAdd", LuminanceAdder);
}

GLOAM_REGISTER(D2RainsPE) {
  type.base<PostEffect>()
      .field("Color", &D2RainsPE::Color)
      .field("Speed", &D2RainsPE::Speed)
      .field("Tail", &D2RainsPE::Tail)
      .field("Direction", &D2RainsPE::Direction)
      .field("Zoom", &D2RainsPE::Zoom)
      .field("DarkMode", &D2RainsPE::DarkMode)
      .field("Luminance", &D2RainsPE::Luminance)
      .field("ParticleMultiplier", &D2RainsPE::ParticleMultiplier)
      .field("LuminanceAdder", &D2RainsPE::LuminanceAdder);
}

}  // namespace gloam
