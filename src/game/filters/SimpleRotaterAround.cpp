/*
 * Orbits the object round another one in physics steps.
 */
#include "game/filters/SimpleRotaterAround.h"

#include "runtime/content/registry.h"

namespace gloam {

// The centre is read anew in each step, so a moving one is followed; without one the object stays
// put.
void SimpleRotaterAround::onFixedStep() {
  if (ToRotateAround) object()->rotateAround(ToRotateAround->position(), Around, Angle);
}

GLOAM_REGISTER(SimpleRotaterAround) {
  type.base<Behaviour>()
      .field("Around", &SimpleRotaterAround::Around)
      .field("Angle", &SimpleRotaterAround::Angle)
      .field("ToRotateAround", &SimpleRotaterAround::ToRotateAround);
}

}  // namespace gloam
