#pragma once
// Triangle geometry as loaded from content or made from primitives; the renderer draws it, the
// physics builds mesh colliders from it and the navigation mesh is built from it.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/math.h"

namespace gloam {

struct MeshData {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;  // three per triangle
  Vector3 boundsMin, boundsMax;

  void computeBounds();
};

}  // namespace gloam
