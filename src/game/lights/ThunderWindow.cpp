/*
 * Gives each flash one pulse speed, kept in rate_ until the next flash begins.
 */
#include "game/lights/ThunderWindow.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"

namespace gloam {

float ThunderWindow::flashFactor(double t, bool first) {
  // Gives 3, 6 or 9.
  if (first) rate_ = 3 * Random::range(1, 4);
  return sine(kPi * rate_ * t);
}

GLOAM_REGISTER(ThunderWindow) { type.base<ThunderFlash>(); }

}  // namespace gloam
