/*
 * Passes four float settings to the shader, each under its field name with a leading underscore,
 * and registers the fields by name.
 */
#include "game/filters/PulsesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void PulsesPE::setProperties(Material& m) const {
  set(m, "_Speed", Speed);
  set(m, "_Iteration", Iteration);
  set(m, "_Min", Min);
  set(m, "_Max", Max);
}

GLOAM_REGISTER(PulsesPE) {
  type.base<PostEffect>()
      .field("Speed", &PulsesPE::Speed)
      .field("Iteration", &PulsesPE::Iteration)
      .field("Min", &PulsesPE::Min)
      .field("Max", &PulsesPE::Max);
}

}  // namespace gloam
