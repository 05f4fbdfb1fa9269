// A navigation cache's tile set as the data folder may hold it: taken into a Detour mesh only when
// every tile holds together, and then queried, which reads wherever the tiles point.
#include "runtime/navigation/navigation_impl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  Navigation::Impl mesh;
  if (!mesh.adopt(data, size)) return 0;
  const float from[3] = {0, 0, 0}, to[3] = {5, 0, 5}, extents[3] = {50, 50, 50};
  dtPolyRef start = 0, goal = 0;
  float startPos[3], goalPos[3];
  mesh.query->findNearestPoly(from, extents, &mesh.filter, &start, startPos);
  mesh.query->findNearestPoly(to, extents, &mesh.filter, &goal, goalPos);
  if (!start || !goal) return 0;
  int count = 0;
  mesh.query->findPath(start, goal, startPos, goalPos, &mesh.filter, mesh.polys, &count, kMaxPathPolys);
  int corners = 0;
  if (count > 0)
    mesh.query->findStraightPath(startPos, goalPos, mesh.polys, count, mesh.straight, nullptr, nullptr, &corners, kMaxPathPolys);
  return 0;
}
