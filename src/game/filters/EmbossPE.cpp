/*
 * Forwards strength and angle to the shader without converting the angle, 90 staying 90, and
 * registers both.
 */
#include "game/filters/EmbossPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void EmbossPE::setProperties(Material& m) const {
  set(m, "_Strength", Strength);
  set(m, "_Angle", Angle);
}

GLOAM_REGISTER(EmbossPE) {
  type.base<PostEffect>()
      .field("Strength", &EmbossPE::Strength)
      .field("Angle", &EmbossPE::Angle);
}

}  // namespace gloam
