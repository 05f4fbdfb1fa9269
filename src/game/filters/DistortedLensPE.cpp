/*
 * Passes Power to the shader as "_Power" and registers it as the one field.
 */
#include "game/filters/DistortedLensPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void DistortedLensPE::setProperties(Material& m) const {
  set(m, "_Power", Power);
}

GLOAM_REGISTER(DistortedLensPE) {
  type.base<PostEffect>()
      .field("Power", &DistortedLensPE::Power);
}

}  // namespace gloam
