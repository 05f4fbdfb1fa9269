/*
 * Builds the primitive meshes in code. makePrimitive picks a builder by kind, and each builder
 * appends vertices and indices to one MeshData through the shared helpers: addQuad for flat faces,
 * revolve for round sides and addDisc for caps. Helpers index from the vertex count they find, so
 * several can add to the same mesh, as the cylinder does. Bounds are computed last, when the
 * positions are complete.
 */
#include <cmath>

#include "runtime/render/mesh.h"

namespace gloam {

namespace {

// Keeps the three arrays the same length, since one index addresses all of them.
void addVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
}

// Triangles are clockwise seen from the front, as a left-handed renderer expects.
void addQuad(MeshData& m, Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
  // right and up are half extents from the centre. The base is taken before the vertices go in, so
  // the quad's indices point at its own four corners.
  auto base = static_cast<std::uint32_t>(m.positions.size());
  addVertex(m, centre - right - up, normal, {0, 0});
  addVertex(m, centre - right + up, normal, {0, 1});
  addVertex(m, centre + right + up, normal, {1, 1});
  addVertex(m, centre + right - up, normal, {1, 0});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
  MeshData m;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      // Each face gets its own four vertices, so that its normal stays flat up to the edges. For
      // +x, u is half of y and r is x cross y = z, halved; on the opposite face the sign turns r
      // around, which keeps the winding clockwise from outside.
      Vector3 n = axes[a] * sign;
      Vector3 u = axes[(a + 1) % 3] * 0.5f;
      Vector3 r = Vector3::cross(n, u).normalized() * 0.5f;
      addQuad(m, n * 0.5f, r, u, n);
    }
  return m;
}

// A surface of revolution around y: profile gives radius and height for v in 0..1.
template <class Profile>
MeshData revolve(int sides, int rings, Profile profile) {
  MeshData m;
  for (int j = 0; j <= rings; ++j) {
    float v = static_cast<float>(j) / rings;
    auto [radius, height, normalY] = profile(v);
    // One vertex more than there are sides: the last repeats the first position with u = 1 instead
    // of 0, so a texture does not run backwards across the seam.
    for (int i = 0; i <= sides; ++i) {
      float u = static_cast<float>(i) / sides;
      float a = u * 2 * kPi;
      Vector3 dir(std::sin(a), 0, std::cos(a));
      // Rounding can push normalY squared just past 1 at a pole; the clamp keeps the root from
      // giving NaN.
      float side = std::sqrt(std::max(0.0f, 1 - normalY * normalY));
      addVertex(m, {dir.x * radius, height, dir.z * radius}, Vector3(dir.x * side, normalY, dir.z * side).normalized(),
                {u, v});
    }
  }
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < sides; ++i) {
      // a and b are neighbours on one ring, c and d sit above them on the next. The winding faces
      // outward only while the profile's height rises with v.
      auto a = static_cast<std::uint32_t>(j * (sides + 1) + i), b = a + 1, c = a + sides + 1, d = c + 1;
      for (std::uint32_t k : {a, d, c, a, b, d}) m.indices.push_back(k);
    }
  return m;
}

struct Ring {
  float radius, height, normalY;
};

MeshData sphere() {
  return revolve(24, 16, [](float v) {
    float t = (v - 0.5f) * kPi;
    return Ring{0.5f * std::cos(t), 0.5f * std::sin(t), std::sin(t)};
  });
}

MeshData capsule() {
  // Two half spheres of radius 0.5 joined by a 1 tall side: v < 0.5 is the lower half.
  return revolve(24, 17, [](float v) {
    // Recovers the ring number from v. Rings 0 to 8 go from the bottom pole to y = -0.5, rings 9
    // to 17 from y = 0.5 to the top, and the strip between 8 and 9 is the straight side.
    int ring = static_cast<int>(std::lround(v * 17));
    if (ring <= 8) {
      float t = (ring / 8.0f - 1) * kPi / 2;
      return Ring{0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t), std::sin(t)};
    }
    float t = (ring - 9) / 8.0f * kPi / 2;
    return Ring{0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), std::sin(t)};
  });
}

void addDisc(MeshData& m, float y, float normalY, int sides) {
  auto centre = static_cast<std::uint32_t>(m.positions.size());
  addVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
  for (int i = 0; i <= sides; ++i) {
    float a = static_cast<float>(i) / sides * 2 * kPi;
    addVertex(m, {0.5f * std::sin(a), y, 0.5f * std::cos(a)}, {0, normalY, 0},
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int i = 0; i < sides; ++i) {
    auto a = centre + 1 + static_cast<std::uint32_t>(i);
    // The rim runs from +z towards +x, clockwise seen from above, so a downward cap swaps two
    // indices.
    if (normalY > 0) {
      for (std::uint32_t k : {centre, a, a + 1}) m.indices.push_back(k);
    } else {
      for (std::uint32_t k : {centre, a + 1, a}) m.indices.push_back(k);
    }
  }
}

MeshData cylinder() {
  MeshData m = revolve(24, 1, [](float v) { return Ring{0.5f, v * 2 - 1, 0}; });
  addDisc(m, 1, 1, 24);
  addDisc(m, -1, -1, 24);
  return m;
}

MeshData plane() {
  MeshData m;
  addQuad(m, Vector3::zero(), Vector3(5, 0, 0), Vector3(0, 0, 5), Vector3::up());
  return m;
}

MeshData quad() {
  MeshData m;
  addQuad(m, Vector3::zero(), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0), Vector3::back());
  return m;
}

}  // namespace

MeshData makePrimitive(PrimitiveMesh kind) {
  MeshData m;
  switch (kind) {
    case PrimitiveMesh::Box: m = box(); m.name = "Box"; break;
    case PrimitiveMesh::Sphere: m = sphere(); m.name = "Sphere"; break;
    case PrimitiveMesh::Capsule: m = capsule(); m.name = "Capsule"; break;
    case PrimitiveMesh::Cylinder: m = cylinder(); m.name = "Cylinder"; break;
    case PrimitiveMesh::Plane: m = plane(); m.name = "Plane"; break;
    case PrimitiveMesh::Quad: m = quad(); m.name = "Quad"; break;
    case PrimitiveMesh::None: break;
  }
  m.computeBounds();
  return m;
}

}  // namespace gloam
