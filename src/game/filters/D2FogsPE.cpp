/*
 * Gives the shader the fog's colour, size, density and two speeds, and registers them;
 * D2FogsNoiseTexPE builds on both steps.
 */
#include "game/filters/D2FogsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// HorizontalSpeed goes out as plain "_Speed", VerticalSpeed as "_VSpeed".
void D2FogsPE::setProperties(Material& m) const {
  set(m, "_Color", Color);
  set(m, "_Size", Size);
  set(m, "_Speed", HorizontalSpeed);
  set(m, "_VSpeed", VerticalSpeed);
  set(m, "_Density", Density);
}

GLOAM_REGISTER(D2FogsPE) {
  type.base<PostEffect>()
      .field("Color", &D2FogsPE::Color)
      .field("Size", &D2FogsPE::Size)
      .field("HorizontalSpeed", &D2FogsPE::HorizontalSpeed)
      .field("VerticalSpeed", &D2FogsPE::VerticalSpeed)
      .field("Density", &D2FogsPE::Density);
}

}  // namespace gloam
