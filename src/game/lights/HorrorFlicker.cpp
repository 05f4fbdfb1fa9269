/*
 * Splits each second into a jitter and a hold; holding_ marks that this second's coin has been
 * flipped.
 */
#include "game/lights/HorrorFlicker.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"

namespace gloam {

void HorrorFlicker::onStart() { minimumValue = mathf::clamp01(minimumValue); }

void HorrorFlicker::animate(double t) {
  timePassed = fractionOf(t);
  if (timePassed <= 0.1f) {
    holding_ = false;
    showFactor(1 - 2 * Random::value());
  } else if (!holding_) {
    holding_ = true;
    showFactor(Random::value() >= 0.5f ? 1 : minimumValue);
  } else {
    // showFactor stored the flipped factor in changeValue, so this repeats it without a new draw.
    showFactor(changeValue);
  }
}

GLOAM_REGISTER(HorrorFlicker) { type.base<LightBehavior>().field("minimumValue", &HorrorFlicker::minimumValue); }

}  // namespace gloam
