/*
 * Supplies the property code and the registered fields that the wave filters share, so a derived
 * filter need only name this type as its base.
 */
#include "game/filters/WavesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void WavesPE::setProperties(Material& m) const {
  set(m, "_SizeX", SizeX);
  set(m, "_SizeY", SizeY);
  set(m, "_Speed", Speed);
}

GLOAM_REGISTER(WavesPE) {
  type.base<PostEffect>()
      .field("SizeX", &WavesPE::SizeX)
      .field("SizeY", &WavesPE::SizeY)
      .field("Speed", &WavesPE::Speed);
}

}  // namespace gloam
