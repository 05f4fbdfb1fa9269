#pragma once
// Cuts world-space triangles along the planes of a grid of cubes, so that each piece lies in one
// cube (a cell) and can be culled and lit apart from the rest of the level. Where a plane crosses
// an edge, the point is found from the edge's two ends taken in one fixed order, so that the
// triangles on either side of the edge are cut at the very same point and no crack opens between
// them.
#include <compare>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gloam {

struct CellVertex {
  glm::vec3 position, normal;
  glm::vec2 uv;
};

struct Cell {
  int x = 0, y = 0, z = 0;
  auto operator<=>(const Cell&) const = default;
};

struct CellTriangle {
  Cell cell;
  // In the winding of the triangle it comes from.
  CellVertex corners[3];
};

// Appends the pieces of the triangle to `out`. The planes lie at whole multiples of `size` along
// each axis.
void cutIntoCells(const CellVertex (&triangle)[3], float size, std::vector<CellTriangle>& out);

}  // namespace gloam
