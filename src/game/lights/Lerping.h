#pragma once
// The base of the lights that go back and forth between two ends, colours or places. The
// parameter steps once per frame, so a half cycle lasts `secondsBetween` only at 60 frames a
// second.
#include "game/lights/LightBehavior.h"

namespace gloam {

class Lerping : public LightBehavior {
 public:
  Vector3 originalPosition;
  Vector3 secondPosition;
  float changeInTimer = 0;
  bool movingTowardSecond = true;
  float timer = 0;

 protected:
  // At start: the light's position, toward the second end, the parameter at 0; a negative
  // half cycle becomes 0 (the ends then swap every frame).
  void startLerping(float& secondsBetween);
  // Steps the parameter; at 1 it starts over at 0 in the other direction.
  void advance();
  // The parameter measured from the first end: back and forth, or always from the first end.
  float fromFirst(bool backAndForth) const;
};

}  // namespace gloam
