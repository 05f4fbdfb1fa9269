#pragma once
#include "runtime/physics/collider.h"

namespace gloam {

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  // Total height, caps included.
  float height = 2;
  // 0 along x, 1 along y, 2 along z.
  int direction = 1;
  ShapeDesc shape() const override;
};

}  // namespace gloam
