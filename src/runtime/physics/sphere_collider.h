/*
 * Describes a sphere by centre and radius, handed on through shape().
 */
#pragma once
#include "runtime/physics/collider.h"

namespace gloam {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  ShapeDesc shape() const override;
};

}  // namespace gloam
