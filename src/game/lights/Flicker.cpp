/*
 * Draws full or minimum light afresh each frame, with no memory between frames.
 */
#include "game/lights/Flicker.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"

namespace gloam {

void Flicker::onStart() {
  minimumValue = mathf::clamp01(minimumValue);
  flickerFrequency = mathf::clamp(flickerFrequency, 0, 100);
}

// Equality counts, so a frequency of 0 still gives full light when 0 is drawn.
void Flicker::animate(double) { showFactor(Random::range(0, 100) <= flickerFrequency ? 1 : minimumValue); }

GLOAM_REGISTER(Flicker) {
  type.base<LightBehavior>()
      .field("minimumValue", &Flicker::minimumValue)
      .field("flickerFrequency", &Flicker::flickerFrequency);
}

}  // namespace gloam
