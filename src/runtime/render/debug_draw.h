#pragma once
// What a debug view lays over the camera's image, without depth so that nothing hides it: lines
// and triangles in world space, each with its colour. Render asks every facility that is a
// DebugDrawSource to fill the list (physics its shapes, navigation its mesh) and draws it, knowing
// nothing of what they are.
#include <vector>

#include "runtime/core/math.h"

namespace gloam {

struct DebugDrawList {
  struct Line {
    Vector3 from, to;
    Color color;
  };
  struct Triangle {
    Vector3 a, b, c;
    Color color;
  };
  std::vector<Line> lines;
  std::vector<Triangle> triangles;

  void clear() {
    lines.clear();
    triangles.clear();
  }
  bool empty() const { return lines.empty() && triangles.empty(); }
};

class DebugDrawSource {
 public:
  virtual ~DebugDrawSource() = default;
  // Adds this facility's shapes to the list.
  virtual void debugDraw(DebugDrawList& list) = 0;
};

}  // namespace gloam
