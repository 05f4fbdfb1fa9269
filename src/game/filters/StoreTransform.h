#pragma once
// A plain record of an object's pose, for code that puts an object back where it was.
#include "runtime/core/math.h"

namespace gloam {

struct StoreTransform {
  Vector3 position;
  Vector3 eulerAngles;
  Quaternion rotation;
  Vector3 localScale;
};

}  // namespace gloam
