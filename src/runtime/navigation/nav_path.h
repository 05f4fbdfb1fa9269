#pragma once
#include <vector>

#include "runtime/core/math.h"

namespace gloam {

// A path over the navigation mesh: complete to the goal, partial (to the nearest reachable point
// when the goal is cut off), or invalid (no start or goal on the mesh).
struct NavPath {
  enum class Status { Complete, Partial, Invalid };
  Status status = Status::Invalid;
  std::vector<Vector3> corners;
};

}  // namespace gloam
