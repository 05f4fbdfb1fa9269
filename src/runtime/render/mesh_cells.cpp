#include "runtime/render/mesh_cells.h"

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

using Polygon = std::vector<CellVertex>;

bool before(const glm::vec3& a, const glm::vec3& b) {
  return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
}

// Where the edge p q meets the plane at `at` along `axis`, with the attributes carried along; the
// same point whichever way round the edge is given.
CellVertex crossing(const CellVertex& p, const CellVertex& q, int axis, float at) {
  const CellVertex& from = before(p.position, q.position) ? p : q;
  const CellVertex& to = &from == &p ? q : p;
  const float t = (at - from.position[axis]) / (to.position[axis] - from.position[axis]);
  CellVertex v{from.position + (to.position - from.position) * t, from.normal + (to.normal - from.normal) * t,
               from.uv + (to.uv - from.uv) * t};
  v.position[axis] = at;
  return v;
}

// Splits a convex polygon by the plane: what lies at or below it, then what lies at or above it.
void split(const Polygon& polygon, int axis, float at, Polygon& below, Polygon& above) {
  below.clear();
  above.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const CellVertex& p = polygon[i];
    const CellVertex& q = polygon[(i + 1) % polygon.size()];
    const float dp = p.position[axis] - at, dq = q.position[axis] - at;
    if (dp <= 0) below.push_back(p);
    if (dp >= 0) above.push_back(p);
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
      const CellVertex x = crossing(p, q, axis, at);
      below.push_back(x);
      above.push_back(x);
    }
  }
}

// Cuts each polygon along every plane of the axis that crosses it, lowest first.
std::vector<Polygon> cutAlong(std::vector<Polygon> polygons, int axis, float size) {
  std::vector<Polygon> pieces;
  Polygon below, above;
  for (Polygon& rest : polygons) {
    float low = rest.front().position[axis], high = low;
    for (const CellVertex& v : rest) {
      low = std::min(low, v.position[axis]);
      high = std::max(high, v.position[axis]);
    }
    for (float plane = (std::floor(low / size) + 1) * size; plane < high; plane += size) {
      split(rest, axis, plane, below, above);
      if (below.size() >= 3) pieces.push_back(below);
      rest = above;
      if (rest.size() < 3) break;
    }
    if (rest.size() >= 3) pieces.push_back(std::move(rest));
  }
  return pieces;
}

}  // namespace

void cutIntoCells(const CellVertex (&triangle)[3], float size, std::vector<CellTriangle>& out) {
  std::vector<Polygon> pieces{Polygon(std::begin(triangle), std::end(triangle))};
  for (int axis = 0; axis < 3; ++axis) pieces = cutAlong(std::move(pieces), axis, size);
  for (const Polygon& p : pieces) {
    glm::vec3 centre(0.0f);
    for (const CellVertex& v : p) centre += v.position;
    centre /= static_cast<float>(p.size());
    const Cell cell{static_cast<int>(std::floor(centre.x / size)), static_cast<int>(std::floor(centre.y / size)),
                    static_cast<int>(std::floor(centre.z / size))};
    // A fan keeps the polygon's winding.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) out.push_back({cell, {p[0], p[i], p[i + 1]}});
  }
}

}  // namespace gloam
