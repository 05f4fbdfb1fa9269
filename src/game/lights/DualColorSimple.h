#pragma once
// A light that fades from its own colour to `secondColor` and jumps back at the end of every
// half cycle.
#include "game/lights/DualColor.h"

namespace gloam {

class DualColorSimple : public DualColor {
 public:
  DualColorSimple() { backAndForth_ = false; }
};

}  // namespace gloam
