/*
 * Moves the object along a straight line from its position at start to the target's, which is read
 * once, so a target that moves later is not followed.
 */
#include "game/lights/MoveBetween.h"

#include "runtime/content/registry.h"
#include "runtime/core/log.h"

namespace gloam {

void MoveBetween::onStart() {
  startLerping(secondsBetween);
  // Without a target, secondPosition keeps the value it already had.
  if (targetLocation)
    secondPosition = targetLocation->position();
  else
    Log::write("ERROR: targetLocation was null, MoveOneWay");
}

void MoveBetween::animate(double) {
  advance();
  object()->setPosition(Vector3::lerp(originalPosition, secondPosition, fromFirst(backAndForth_)));
}

GLOAM_REGISTER(MoveBetween) {
  type.base<Lerping>()
      .field("targetLocation", &MoveBetween::targetLocation)
      .field("secondsBetween", &MoveBetween::secondsBetween);
}

}  // namespace gloam
