#pragma once
// The box in world space, along the axes, that holds what a mesh renderer draws.
#include "runtime/core/math.h"

namespace gloam {

class MeshRenderer;

struct WorldBounds {
  Vector3 min, max;
  Vector3 closest(Vector3 p) const;
  WorldBounds with(const WorldBounds& other) const;
};

// The renderer's mesh bounds carried through its object's position, rotation and scale; a
// skinned renderer's as its current pose holds them.
WorldBounds worldBoundsOf(const MeshRenderer& r);

}  // namespace gloam
