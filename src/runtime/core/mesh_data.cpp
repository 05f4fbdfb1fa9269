/*
 * Fits an axis-aligned box around the mesh's positions, rescanning all of them.
 */
#include "runtime/core/mesh_data.h"

#include <algorithm>

namespace gloam {

void MeshData::computeBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = Vector3::zero();
    return;
  }
  // Starts from a real vertex, so the origin is not pulled in.
  boundsMin = boundsMax = positions.front();
  for (const Vector3& p : positions)
    for (int i = 0; i < 3; ++i) {
      boundsMin[i] = std::min(boundsMin[i], p[i]);
      boundsMax[i] = std::max(boundsMax[i], p[i]);
    }
}

}  // namespace gloam
