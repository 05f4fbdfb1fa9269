#pragma once
// The six planes of a view's volume, so that what lies wholly outside it is not drawn.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "runtime/render/world_bounds.h"

namespace gloam {

class Frustum {
 public:
  // From a view-projection matrix whose clip volume runs from -w to w on every axis (OpenGL's).
  explicit Frustum(const glm::mat4& viewProjection);
  // False only for a box wholly outside one of the planes; a box near a corner of the volume may
  // pass without showing, which costs a draw but never a missing piece.
  bool mayShow(const WorldBounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace gloam
