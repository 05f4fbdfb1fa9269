/*
 * Holds the lamp at one of two factors and swaps them when the game time reaches a stored
 * deadline.
 */
#include "game/lights/Blink.h"

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void Blink::onStart() {
  if (timeBetween < 0) timeBetween = 0;
  nextSwitch_ = Time::time() + timeBetween;
  changeValue = startBright ? 1 : minimumValue;
}

void Blink::animate(double t) {
  if (t >= nextSwitch_) {
    changeValue = changeValue == 1 ? minimumValue : 1;
    // Counts from the current frame, so a late frame delays the later switches instead of bunching
    // them.
    nextSwitch_ = t + timeBetween;
  }
  showFactor(changeValue);
}

GLOAM_REGISTER(Blink) {
  type.base<LightBehavior>()
      .field("minimumValue", &Blink::minimumValue)
      .field("timeBetween", &Blink::timeBetween)
      .field("startBright", &Blink::startBright);
}

}  // namespace gloam
