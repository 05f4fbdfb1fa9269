#include "runtime/render/frustum.h"

namespace gloam {

Frustum::Frustum(const glm::mat4& m) {
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool Frustum::mayShow(const WorldBounds& b) const {
  for (const glm::vec4& p : planes_) {
    // The box's corner farthest along the plane's normal: if even it lies behind, all do.
    const float x = p.x >= 0 ? b.max.x : b.min.x, y = p.y >= 0 ? b.max.y : b.min.y, z = p.z >= 0 ? b.max.z : b.min.z;
    if (p.x * x + p.y * y + p.z * z + p.w < 0) return false;
  }
  return true;
}

}  // namespace gloam
