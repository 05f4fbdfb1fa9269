/*
 * Keeps the stepped parameter for lights with two ends: startLerping sets the step, advance
 * applies it, fromFirst reads it.
 */
#include "game/lights/Lerping.h"

#include "runtime/content/registry.h"

namespace gloam {

void Lerping::startLerping(float& secondsBetween) {
  originalPosition = object()->position();
  movingTowardSecond = true;
  timer = 0;
  if (secondsBetween < 0) secondsBetween = 0;
  changeInTimer = 1.0f / (secondsBetween * 60.0f);
}

void Lerping::advance() {
  timer += changeInTimer;
  if (timer >= 1) {
    timer = 0;
    movingTowardSecond = !movingTowardSecond;
  }
}

float Lerping::fromFirst(bool backAndForth) const {
  // On the way back a timer of 0.25 gives 0.75, three quarters from the first end.
  return backAndForth && !movingTowardSecond ? 1 - timer : timer;
}

GLOAM_REGISTER(Lerping) { type.base<LightBehavior>(); }

}  // namespace gloam
