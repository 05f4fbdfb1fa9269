/*
 * Grows an inverted box over the eight transformed corners of a mesh's local box, unless a posable
 * skinned renderer supplies its own bounds.
 */
#include "runtime/render/world_bounds.h"

#include <algorithm>

#include "runtime/render/mesh.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "runtime/render/static_batches.h"

namespace gloam {

// A point inside comes back unchanged; min must not exceed max on any axis, or std::clamp is
// undefined.
Vector3 WorldBounds::closest(Vector3 p) const {
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
}

WorldBounds WorldBounds::with(const WorldBounds& o) const {
  return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
          {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
}

WorldBounds worldBoundsOf(const MeshRenderer& r) {
  if (const SkinnedMeshRenderer* s = r.skinned(); s && s->posable()) return s->poseBounds();
  const MeshData& d = r.mesh()->data();
  const glm::mat4 m = modelMatrix(*r.object());
  // Starts inside out, so the first corner replaces both ends.
  WorldBounds b{Vector3::one() * 1e30f, Vector3::one() * -1e30f};
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 choose max for x, y and z: corner 5 takes max x, min y, max z.
    const glm::vec3 local(corner & 1 ? d.boundsMax.x : d.boundsMin.x, corner & 2 ? d.boundsMax.y : d.boundsMin.y,
                          corner & 4 ? d.boundsMax.z : d.boundsMin.z);
    const Vector3 p(glm::vec3(m * glm::vec4(local, 1.0f)));
    b = b.with({p, p});
  }
  return b;
}

}  // namespace gloam
