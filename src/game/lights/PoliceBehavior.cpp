/*
 * Swaps a light's colour and place on one timer. Between changes animate leaves the light alone
 * or, with blink, pulses the current colour; at the deadline change flips the colour and hops
 * between the home place stored at start and a point beside it.
 */
#include "game/lights/PoliceBehavior.h"

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void PoliceBehavior::onStart() {
  second_ = false;
  home_ = object()->localPosition();
  nextChange_ = Time::time() + timeBetween;
}

// A changing frame shows the new colour plainly; the pulse of that frame would be overwritten.
void PoliceBehavior::animate(double t) {
  if (t < nextChange_) {
    if (blink) showColor(colorNow() * (0.7f - 0.3f * sine(t * blinkFrequency)));
    return;
  }
  change();
  nextChange_ = t + timeBetween;
}

void PoliceBehavior::change() {
  second_ = !second_;
  showColor(colorNow());
  const bool atHome = object()->localPosition() == home_;
  // The side is read from the position itself, so a light found anywhere but home goes back there.
  object()->setLocalPosition(atHome ? home_ + Vector3(distanceBetween, 0, 0) : home_);
}

GLOAM_REGISTER(PoliceBehavior) {
  type.base<LightBehavior>()
      .field("timeBetween", &PoliceBehavior::timeBetween)
      .field("secondColor", &PoliceBehavior::secondColor)
      .field("distanceBetween", &PoliceBehavior::distanceBetween)
      .field("blink", &PoliceBehavior::blink)
      .field("blinkFrequency", &PoliceBehavior::blinkFrequency);
}

}  // namespace gloam
