#pragma once
// A half-line from an origin along a unit direction (camera view rays; physics casts take it).
#include "runtime/core/math.h"

namespace gloam {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();
  Vector3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace gloam
