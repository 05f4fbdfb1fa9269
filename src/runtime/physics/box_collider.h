/*
 * A box in its object's local space, one unit a side unless set.
 */
#pragma once
#include "runtime/physics/collider.h"

namespace gloam {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  ShapeDesc shape() const override;
};

}  // namespace gloam
