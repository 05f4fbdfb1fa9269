// From static geometry to Detour mesh data, and the cache of built meshes on disk.
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "runtime/core/log.h"
#include "runtime/navigation/navigation_impl.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/collider.h"

namespace gloam {

namespace {

// Raised when the build or the file layout changes, so old cache files are not read.
constexpr std::uint64_t kCacheVersion = 2;
constexpr int kRoundSegments = 8;

void addBox(const SceneObject& o, Vector3 center, Vector3 size, NavGeometry& out) {
  const int base = static_cast<int>(out.vertices.size());
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    out.vertices.push_back(o.transformPoint(center + Vector3::scale(corner, size)));
  }
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    out.indices.insert(out.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
}

// Spheres and capsules as rings of points: a capsule is a sphere stretched along its axis.
void addRound(const SceneObject& o, const ShapeDesc& d, NavGeometry& out) {
  const int base = static_cast<int>(out.vertices.size());
  const float stretch = d.kind == ShapeDesc::Kind::Capsule ? std::max(0.0f, d.height * 0.5f - d.radius) : 0.0f;
  for (int ring = 0; ring <= kRoundSegments; ++ring) {
    const float lat = kPi * static_cast<float>(ring) / kRoundSegments - kPi * 0.5f;
    for (int s = 0; s < kRoundSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kRoundSegments;
      float p[3] = {std::cos(lat) * std::cos(lon) * d.radius, std::sin(lat) * d.radius, std::cos(lat) * std::sin(lon) * d.radius};
      p[1] += lat < 0 ? -stretch : stretch;
      // The local y axis goes along the capsule's direction.
      const int a = d.axis;
      Vector3 local;
      local[a] = p[1];
      local[(a + 1) % 3] = p[2];
      local[(a + 2) % 3] = p[0];
      out.vertices.push_back(o.transformPoint(d.center + local));
    }
  }
  for (int ring = 0; ring < kRoundSegments; ++ring)
    for (int s = 0; s < kRoundSegments; ++s) {
      const int a = base + ring * kRoundSegments + s, b = base + ring * kRoundSegments + (s + 1) % kRoundSegments;
      out.indices.insert(out.indices.end(), {a, b, b + kRoundSegments, a, b + kRoundSegments, a + kRoundSegments});
    }
}

void addMesh(const SceneObject& o, const MeshData& m, NavGeometry& out) {
  const int base = static_cast<int>(out.vertices.size());
  for (const Vector3& p : m.positions) out.vertices.push_back(o.transformPoint(p));
  for (std::uint32_t i : m.indices) out.indices.push_back(base + static_cast<int>(i));
}

std::vector<Navigation::GeometrySource>& sources() {
  static std::vector<Navigation::GeometrySource> list;
  return list;
}

void hashBytes(std::uint64_t& h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

struct RecastParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig configFor(const NavigationSettings& s, const float* bmin, const float* bmax) {
  rcConfig c{};
  c.cs = std::max(s.cellSize, 0.01f);
  c.ch = std::max(s.cellHeight, 0.01f);
  c.walkableSlopeAngle = s.agentSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12 / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.detailSampleDist = 6 * c.cs;
  c.detailSampleMaxError = c.ch;
  rcVcopy(c.bmin, bmin);
  rcVcopy(c.bmax, bmax);
  // A border of an agent's radius and a cell keeps the grid at least one cell wide, also for
  // geometry that is flat along x or z (a lone wall), which Recast cannot rasterise into no cells.
  const float border = (static_cast<float>(c.walkableRadius) + 1) * c.cs;
  for (int axis : {0, 2}) {
    c.bmin[axis] -= border;
    c.bmax[axis] += border;
  }
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

bool rasterize(rcContext& ctx, const rcConfig& c, const NavGeometry& g, float slope, RecastParts& r) {
  const float* verts = &g.vertices[0].x;
  const int nv = static_cast<int>(g.vertices.size());
  const int nt = static_cast<int>(g.indices.size() / 3);
  if (!rcCreateHeightfield(&ctx, *r.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  // Walkable by the slope of the face whichever way it winds: content meshes differ in winding.
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  const float minUp = std::cos(slope * kDegToRad);
  for (int t = 0; t < nt; ++t) {
    const Vector3 a = g.vertices[g.indices[3 * t]], b = g.vertices[g.indices[3 * t + 1]], cc = g.vertices[g.indices[3 * t + 2]];
    const Vector3 n = Vector3::cross(b - a, cc - a);
    const float len = n.magnitude();
    if (len > 0 && std::fabs(n.y) / len >= minUp) areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
  }
  return rcRasterizeTriangles(&ctx, verts, nv, g.indices.data(), areas.data(), nt, *r.solid, c.walkableClimb);
}

}  // namespace

void NavGeometry::addTriangle(Vector3 a, Vector3 b, Vector3 c) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Navigation::addGeometrySource(GeometrySource source) { sources().push_back(std::move(source)); }

void gatherGeometry(World& world, NavGeometry& out) {
  for (const auto& root : world.roots())
    root->visit(false, [&](const SceneObject& o) {
      if (!o.isStatic) return true;
      for (const auto& component : o.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || !c->isActiveAndEnabled() || c->isTrigger || c->attachedBody() || dynamic_cast<CharacterController*>(c))
          continue;
        const ShapeDesc d = c->shape();
        if (d.kind == ShapeDesc::Kind::Box) addBox(o, d.center, d.size, out);
        else if (d.kind == ShapeDesc::Kind::Mesh) addMesh(o, *d.mesh, out);
        else if (d.kind != ShapeDesc::Kind::None) addRound(o, d, out);
      }
      return true;
    });
  for (const auto& source : sources()) source(world, out);
}

std::uint64_t hashInput(const NavGeometry& g, const NavigationSettings& s) {
  std::uint64_t h = 14695981039346656037ull;
  hashBytes(h, &kCacheVersion, sizeof kCacheVersion);
  const float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
  hashBytes(h, settings, sizeof settings);
  hashBytes(h, g.vertices.data(), g.vertices.size() * sizeof(Vector3));
  hashBytes(h, g.indices.data(), g.indices.size() * sizeof(int));
  return h;
}

unsigned char* buildMeshData(const NavGeometry& g, const NavigationSettings& s, int& size) {
  size = 0;
  if (g.indices.empty()) return nullptr;
  float bmin[3], bmax[3];
  rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), bmin, bmax);
  const rcConfig c = configFor(s, bmin, bmax);
  rcContext ctx(false);
  RecastParts r;
  if (!rasterize(ctx, c, g, s.agentSlope, r)) return nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *r.solid);
  if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *r.solid, *r.compact) ||
      !rcErodeWalkableArea(&ctx, c.walkableRadius, *r.compact) || !rcBuildDistanceField(&ctx, *r.compact) ||
      !rcBuildRegions(&ctx, *r.compact, 0, c.minRegionArea, c.mergeRegionArea) ||
      !rcBuildContours(&ctx, *r.compact, c.maxSimplificationError, c.maxEdgeLen, *r.contours) ||
      !rcBuildPolyMesh(&ctx, *r.contours, c.maxVertsPerPoly, *r.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, c.detailSampleDist, c.detailSampleMaxError, *r.detail))
    return nullptr;
  rcPolyMesh& pm = *r.polys;
  if (pm.npolys == 0) return nullptr;
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = pm.verts;
  p.vertCount = pm.nverts;
  p.polys = pm.polys;
  p.polyAreas = pm.areas;
  p.polyFlags = pm.flags;
  p.polyCount = pm.npolys;
  p.nvp = pm.nvp;
  p.detailMeshes = r.detail->meshes;
  p.detailVerts = r.detail->verts;
  p.detailVertsCount = r.detail->nverts;
  p.detailTris = r.detail->tris;
  p.detailTriCount = r.detail->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
  return data;
}

unsigned char* readCache(const std::filesystem::path& file, int& size) {
  size = 0;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff length = in.tellg();
  if (length <= 0 || length > (1 << 30)) return nullptr;
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(length), DT_ALLOC_PERM));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data), length)) {
    dtFree(data);
    return nullptr;
  }
  size = static_cast<int>(length);
  return data;
}

void writeCache(const std::filesystem::path& file, const unsigned char* data, int size) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Written aside and renamed, so a crash never leaves half a mesh under the real name.
  const std::filesystem::path temporary = file.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), size);
    if (!out) {
      Log::write("Navigation: cannot write the mesh cache " + file.string());
      return;
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) Log::write("Navigation: cannot write the mesh cache " + file.string() + ": " + error.message());
}

}  // namespace gloam
