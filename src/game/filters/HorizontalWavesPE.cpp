#include "game/filters/HorizontalWavesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void HorizontalWavesPE::setProperties(Material& m) const {
  set(m, "_SizeX", SizeX);
  set(m, "_SizeY", SizeY);
  set(m, "_Speed", Speed);
}

GLOAM_REGISTER(HorizontalWavesPE) {
  type.base<PostEffect>()
      .field("SizeX", &HorizontalWavesPE::SizeX)
      .field("SizeY", &HorizontalWavesPE::SizeY)
      .field("Speed", &HorizontalWavesPE::Speed);
}

}  // namespace gloam
