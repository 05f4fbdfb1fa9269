#include "game/filters/VerticalWavesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void VerticalWavesPE::setProperties(Material& m) const {
  set(m, "_SizeX", SizeX);
  set(m, "_SizeY", SizeY);
  set(m, "_Speed", Speed);
}

GLOAM_REGISTER(VerticalWavesPE) {
  type.base<PostEffect>()
      .field("SizeX", &VerticalWavesPE::SizeX)
      .field("SizeY", &VerticalWavesPE::SizeY)
      .field("Speed", &VerticalWavesPE::Speed);
}

}  // namespace gloam
