#pragma once
// Triangle geometry as loaded from content or made from primitives; the renderer draws it, the
// physics builds mesh colliders from it and the navigation mesh is built from it.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/math.h"

namespace gloam {

// What moves a vertex of a skinned mesh: up to four joints of its skin (indices into the skin's
// joint list) and their weights, which sum to 1; an unused place weighs 0.
struct VertexJoints {
  std::uint16_t joints[4] = {};
  float weights[4] = {};
};

struct MeshData {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;  // three per triangle
  // Empty, or one for each position: the mesh can be drawn skinned.
  std::vector<VertexJoints> skinJoints;
  Vector3 boundsMin, boundsMax;

  void computeBounds();
};

}  // namespace gloam
