/*
 * Adds a fixed turn to the object in each physics step.
 */
#include "game/filters/SimpleRotater.h"

#include "runtime/content/registry.h"

namespace gloam {

// Not scaled by time: a YSpeed of 2 makes 90 degrees in 45 steps.
void SimpleRotater::onFixedStep() { object()->rotate({XSpeed, YSpeed, ZSpeed}); }

GLOAM_REGISTER(SimpleRotater) {
  type.base<Behaviour>()
      .field("XSpeed", &SimpleRotater::XSpeed)
      .field("YSpeed", &SimpleRotater::YSpeed)
      .field("ZSpeed", &SimpleRotater::ZSpeed);
}

}  // namespace gloam
