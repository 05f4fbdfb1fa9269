/*
 * Runs a fire as a sine waver whose depth and speed come from one of two sets of fields. Each
 * frame animate clamps fields, lets switchModes choose the set when dualMode is on, may deepen the
 * waver by wind, shows the factor, and may then move the light around the local position stored at
 * start.
 */
#include "game/lights/FireBehavior.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"

namespace gloam {

void FireBehavior::onStart() {
  // Each jump is measured from this place, so the offsets cannot add up to a drift.
  home_ = object()->localPosition();
  mode1_ = true;
  nextModeChange_ = Time::time() + (randomDual ? changeFrequency : mode1Time);
}

void FireBehavior::clampFields() {
  fireIntensity = mathf::clamp(fireIntensity, 0.01f, 0.1f);
  frequency = mathf::clamp(frequency, 0.01f, 1.0f);
  windFrequency = mathf::clamp(windFrequency, 0.01f, 0.1f);
  windStrength = mathf::clamp(windStrength, 1.01f, 2.3f);
  moveDistance = mathf::clamp(moveDistance, 0.01f, 0.25f);
}

// By chance every `changeFrequency` seconds, or in turns of `mode1Time` and `mode2Time`.
void FireBehavior::switchModes(double t) {
  if (t < nextModeChange_) return;
  if (randomDual) {
    if (Random::value() <= chanceOfSwitch) mode1_ = !mode1_;
    nextModeChange_ = t + changeFrequency;
  } else {
    mode1_ = !mode1_;
    // mode1_ is already flipped here, so the wait is that of the mode just entered.
    nextModeChange_ = t + (mode1_ ? mode1Time : mode2Time);
  }
}

// A random distance up to `moveDistance`, on either side.
float FireBehavior::jitter() const {
  const float distance = Random::range(0.0f, moveDistance);
  return Random::value() >= 0.5f ? -distance : distance;
}

void FireBehavior::animate(double t) {
  clampFields();
  if (dualMode) switchModes(t);
  const bool first = !dualMode || mode1_;
  float intensity = first ? fireIntensity : dualFireIntensity;
  const float speed = first ? frequency : dualFrequency;
  if (windSimulation && Random::value() <= windFrequency) intensity *= windStrength;
  // The factor runs from 1 down to 1 - 2 * intensity: an intensity of 0.1 gives 0.9 plus or minus
  // 0.1, so 0.8 to 1. The sine makes 4 * speed turns a second.
  showFactor((1 - intensity) - intensity * sine(8 * kPi * t * speed - 1.5));
  if (moveAround) {
    // Drawn in its own statement because C++ leaves the order of evaluating arguments open; this
    // way x takes its random numbers before z.
    const float x = jitter();
    object()->setLocalPosition(home_ + Vector3(x, 0, jitter()));
  }
}

GLOAM_REGISTER(FireBehavior) {
  type.base<LightBehavior>()
      .field("fireIntensity", &FireBehavior::fireIntensity)
      .field("frequency", &FireBehavior::frequency)
      .field("changeRange", &FireBehavior::changeRange)
      .field("rangeIntensity", &FireBehavior::rangeIntensity)
      .field("rangeFrequency", &FireBehavior::rangeFrequency)
      .field("dualMode", &FireBehavior::dualMode)
      .field("dualFireIntensity", &FireBehavior::dualFireIntensity)
      .field("dualFrequency", &FireBehavior::dualFrequency)
      .field("randomDual", &FireBehavior::randomDual)
      .field("mode1Time", &FireBehavior::mode1Time)
      .field("mode2Time", &FireBehavior::mode2Time)
      .field("chanceOfSwitch", &FireBehavior::chanceOfSwitch)
      .field("changeFrequency", &FireBehavior::changeFrequency)
      .field("windSimulation", &FireBehavior::windSimulation)
      .field("windFrequency", &FireBehavior::windFrequency)
      .field("windStrength", &FireBehavior::windStrength)
      .field("moveAround", &FireBehavior::moveAround)
      .field("moveDistance", &FireBehavior::moveDistance);
}

}  // namespace gloam
