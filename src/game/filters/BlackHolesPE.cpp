/*
 * Hands the size, place, motion and brightness settings of the effect to its material and
 * registers the same six as fields.
 */
#include "game/filters/BlackHolesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// Each property is its field's name with an underscore in front; a renamed field must keep its
// property string.
void BlackHolesPE::setProperties(Material& m) const {
  set(m, "_HoleSize", HoleSize);
  set(m, "_Position", Position);
  set(m, "_Size", Size);
  set(m, "_Radius", Radius);
  set(m, "_Speed", Speed);
  set(m, "_Luminance", Luminance);
}

GLOAM_REGISTER(BlackHolesPE) {
  type.base<PostEffect>()
      .field("HoleSize", &BlackHolesPE::HoleSize)
      .field("Position", &BlackHolesPE::Position)
      .field("Size", &BlackHolesPE::Size)
      .field("Radius", &BlackHolesPE::Radius)
      .field("Speed", &BlackHolesPE::Speed)
      .field("Luminance", &BlackHolesPE::Luminance);
}

}  // namespace gloam
