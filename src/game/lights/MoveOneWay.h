#pragma once
// A light that travels from where it starts to `targetLocation` and jumps back at the end of
// every half cycle.
#include "game/lights/MoveBetween.h"

namespace gloam {

class MoveOneWay : public MoveBetween {
 public:
  MoveOneWay() { backAndForth_ = false; }
};

}  // namespace gloam
