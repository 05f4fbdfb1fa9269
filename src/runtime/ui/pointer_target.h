#pragma once
// Widgets that react to a pointer: it went down on them, moved while held, and came up.
#include "runtime/core/math.h"

namespace gloam {

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void pointerDown(Vector2 canvasPoint) {}
  virtual void pointerMove(Vector2 canvasPoint) {}
  virtual void pointerUp(Vector2 canvasPoint, bool over) {}
  // Once a frame while a pointer holds it, after the moves.
  virtual void pointerHeld() {}
};

}  // namespace gloam
