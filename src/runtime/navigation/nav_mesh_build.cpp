// From static geometry to Detour mesh data.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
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

// Bands from pole to pole and also points around each ring: a round shape becomes 9 rings of 8
// points and 128 triangles.
constexpr int kRoundSegments = 8;

// The bits of a corner's number choose its side on x, y and z: corner 5 is (+, -, +). Each face
// lists its corners in order around the edge, so the two triangles sharing the diagonal from the
// first to the third cover it.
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
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A capsule no taller
  // than its diameter becomes a sphere.
  const float stretch = d.kind == ShapeDesc::Kind::Capsule ? std::max(0.0f, d.height * 0.5f - d.radius) : 0.0f;
  for (int ring = 0; ring <= kRoundSegments; ++ring) {
    const float lat = kPi * static_cast<float>(ring) / kRoundSegments - kPi * 0.5f;
    for (int s = 0; s < kRoundSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kRoundSegments;
      float p[3] = {std::cos(lat) * std::cos(lon) * d.radius, std::sin(lat) * d.radius, std::cos(lat) * std::sin(lon) * d.radius};
      // The halves move apart along the axis. Ring 4, the equator, goes with the upper half, so
      // the straight side lies between rings 3 and 4.
      p[1] += lat < 0 ? -stretch : stretch;
      // The local y axis goes along the capsule's direction.
      const int a = d.axis;
      Vector3 local;
      // The coordinates shift in a cycle, which is a rotation and mirrors nothing: for axis 0, y
      // goes to x, z to y and x to z.
      local[a] = p[1];
      local[(a + 1) % 3] = p[2];
      local[(a + 2) % 3] = p[0];
      out.vertices.push_back(o.transformPoint(d.center + local));
    }
  }
  for (int ring = 0; ring < kRoundSegments; ++ring)
    for (int s = 0; s < kRoundSegments; ++s) {
      // The modulo closes the ring, joining point 7 to point 0. At the poles a ring shrinks to a
      // point, so one triangle of each pair has next to no area.
      const int a = base + ring * kRoundSegments + s, b = base + ring * kRoundSegments + (s + 1) % kRoundSegments;
      out.indices.insert(out.indices.end(), {a, b, b + kRoundSegments, a, b + kRoundSegments, a + kRoundSegments});
    }
}

void addMesh(const SceneObject& o, const MeshData& m, NavGeometry& out) {
  // The mesh counts its indices from 0, so they are shifted past the vertices already gathered.
  const int base = static_cast<int>(out.vertices.size());
  for (const Vector3& p : m.positions) out.vertices.push_back(o.transformPoint(p));
  for (std::uint32_t i : m.indices) out.indices.push_back(base + static_cast<int>(i));
}

// Built on first use, so a source may be registered during static initialisation whatever the
// order of the source files.
std::vector<Navigation::GeometrySource>& sources() {
  static std::vector<Navigation::GeometrySource> list;
  return list;
}

// Owns Recast's intermediate results, so each early return of buildTile() frees them.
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

// adoptCache() compares a stored tile set with this grid, its origin byte for byte, so a change in
// this arithmetic turns existing caches away.
TileGrid gridFor(const NavigationSettings& s, const float* bmin, const float* bmax) {
  TileGrid g{};
  g.cs = std::max(s.cellSize, kMinCellSize);
  g.ch = std::max(s.cellHeight, kMinCellSize);
  // The agent's radius in whole cells and one more: radius 0.5 with cells of 0.25 gives 3 cells,
  // 0.75 m on each side.
  const float border = (std::ceil(s.agentRadius / g.cs) + 1) * g.cs;
  rcVcopy(g.origin, bmin);
  rcVcopy(g.bmax, bmax);
  for (int axis : {0, 2}) {
    g.origin[axis] -= border;
    g.bmax[axis] += border;
  }
  g.tileCells = std::clamp(static_cast<int>(s.tileSize / g.cs), kMinTileCells, kMaxTileCells);
  int width = 0, height = 0;
  rcCalcGridSize(g.origin, g.bmax, g.cs, &width, &height);
  // Rounds up so that the last cells get a tile too: 300 cells in tiles of 128 make 3 tiles, the
  // last reaching past the geometry.
  g.tilesX = (width + g.tileCells - 1) / g.tileCells;
  g.tilesZ = (height + g.tileCells - 1) / g.tileCells;
  return g;
}

// The configuration of one tile: its own square of the grid and a border around it, so that
// the erosion by the agent's radius sees the geometry of the neighbouring tiles.
rcConfig configFor(const NavigationSettings& s, const TileGrid& g, int tx, int tz) {
  rcConfig c{};
  c.cs = g.cs;
  c.ch = g.ch;
  c.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the agent in cells is no smaller and
  // climbs no higher than the real one: with cells 0.3 high, height 2 takes 7 cells and climb 0.4
  // only 1.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12 / c.cs);
  c.maxSimplificationError = 1.3f;
  // Areas are in cells: isolated regions under 64 cells are dropped, and regions under 400 are
  // merged into neighbours where possible. The detail sampling values below are world lengths
  // instead.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.detailSampleDist = 6 * c.cs;
  c.detailSampleMaxError = c.ch;
  c.tileSize = g.tileCells;
  // The border must exceed the erosion radius, or the tile's edge would be eroded as if the ground
  // ended there. Radius 0.5 with cells of 0.25 gives 2 + 3 = 5 cells, so a tile of 128 cells is
  // rasterised 138 wide.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.tileSize + 2 * c.borderSize;
  c.height = c.width;
  const float tw = g.tileWidth();
  // Starts one border before the tile's square: with tiles 32 m wide and a border of 1.25 m, tile
  // 1 begins 30.75 m from the origin.
  c.bmin[0] = g.origin[0] + static_cast<float>(tx) * tw - static_cast<float>(c.borderSize) * c.cs;
  c.bmin[1] = g.origin[1];
  c.bmin[2] = g.origin[2] + static_cast<float>(tz) * tw - static_cast<float>(c.borderSize) * c.cs;
  c.bmax[0] = c.bmin[0] + static_cast<float>(c.width) * c.cs;
  c.bmax[1] = g.bmax[1];
  c.bmax[2] = c.bmin[2] + static_cast<float>(c.height) * c.cs;
  return c;
}

// Compares bounding rectangles in x and z, so a slanted triangle may pass without touching the
// tile; the rasteriser clips it, and it costs only time.
bool overlapsTile(const rcConfig& c, Vector3 a, Vector3 b, Vector3 d) {
  const float minX = std::min({a.x, b.x, d.x}), maxX = std::max({a.x, b.x, d.x});
  const float minZ = std::min({a.z, b.z, d.z}), maxZ = std::max({a.z, b.z, d.z});
  return maxX >= c.bmin[0] && minX <= c.bmax[0] && maxZ >= c.bmin[2] && minZ <= c.bmax[2];
}

// Only the triangles that reach into the tile (with its border) are rasterised into it.
bool rasterize(rcContext& ctx, const rcConfig& c, const NavGeometry& g, float slope, RecastParts& r) {
  if (!rcCreateHeightfield(&ctx, *r.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  // Walkable by the slope of the face whichever way it winds: content meshes differ in winding.
  const float minUp = std::cos(slope * kDegToRad);
  const int nt = static_cast<int>(g.indices.size() / 3);
  for (int t = 0; t < nt; ++t) {
    const Vector3 a = g.vertices[g.indices[3 * t]], b = g.vertices[g.indices[3 * t + 1]], cc = g.vertices[g.indices[3 * t + 2]];
    if (!overlapsTile(c, a, b, cc)) continue;
    const Vector3 n = Vector3::cross(b - a, cc - a);
    const float len = n.magnitude();
    // The normal's y over its length is the cosine of the slope: a limit of 45 degrees needs
    // 0.707, and a face at 30 degrees has 0.866. Steep faces are rasterised too, as unwalkable,
    // because they still block the way. A triangle without area skips the division.
    const unsigned char area = len > 0 && std::fabs(n.y) / len >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
    if (!rcRasterizeTriangle(&ctx, &a.x, &b.x, &cc.x, area, *r.solid, c.walkableClimb)) return false;
  }
  return true;
}

// Detour data of one tile (dtAlloc'd), or null when nothing in it is walkable.
unsigned char* buildTile(const NavGeometry& g, const NavigationSettings& s, const rcConfig& c, int tx, int tz, int& size) {
  size = 0;
  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  RecastParts r;
  if (!rasterize(ctx, c, g, s.agentSlope, r)) return nullptr;
  // This filter makes low obstacles walkable again, so it has to run before the two that take away
  // ledges and places too low to stand in.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *r.solid);
  // Each step reads what the one before it made, and the chain ends at the first failure. Erosion
  // comes before the regions, so these cover only ground where the agent's centre may be.
  if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *r.solid, *r.compact) ||
      !rcErodeWalkableArea(&ctx, c.walkableRadius, *r.compact) || !rcBuildDistanceField(&ctx, *r.compact) ||
      !rcBuildRegions(&ctx, *r.compact, c.borderSize, c.minRegionArea, c.mergeRegionArea) ||
      !rcBuildContours(&ctx, *r.compact, c.maxSimplificationError, c.maxEdgeLen, *r.contours) ||
      !rcBuildPolyMesh(&ctx, *r.contours, c.maxVertsPerPoly, *r.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, c.detailSampleDist, c.detailSampleMaxError, *r.detail))
    return nullptr;
  rcPolyMesh& pm = *r.polys;
  if (pm.npolys == 0) return nullptr;
  // Detour's query filter passes no polygon whose flags are zero, so without this step the mesh
  // would load but no query would find ground on it.
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // Zeroed, so the tile gets layer 0, which tileDiffers() demands, and no off-mesh connections.
  // The arrays are borrowed from r, which must live until the data is created.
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
  // World units as set, not the cell counts in c: tileDiffers() compares these three for equality
  // with the settings.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.tileX = tx;
  // Detour's tile y is the grid's z.
  p.tileY = tz;
  // The polygon mesh's bounds already leave out the border, unlike those in c.
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
  return data;
}

void appendBytes(std::vector<unsigned char>& out, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  out.insert(out.end(), p, p + size);
}

}  // namespace

// Adds three vertices of its own for each triangle; sharing is not needed, since triangles are
// rasterised one by one.
void NavGeometry::addTriangle(Vector3 a, Vector3 b, Vector3 c) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

// The list serves all worlds and nothing here removes an entry, so whatever a source refers to
// must stay alive as long as geometry may be gathered.
void Navigation::addGeometrySource(GeometrySource source) { sources().push_back(std::move(source)); }

void gatherGeometry(World& world, NavGeometry& out) {
  for (const auto& root : world.roots())
    root->visit(false, [&](const SceneObject& o) {
      if (!o.isStatic) return true;
      for (const auto& component : o.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        // Leaves out what does not stand fixed in the way: disabled colliders, triggers, shapes
        // carried by a body, and characters.
        if (!c || !c->isActiveAndEnabled() || c->isTrigger || c->attachedBody() || dynamic_cast<CharacterController*>(c))
          continue;
        const ShapeDesc d = c->shape();
        if (d.kind == ShapeDesc::Kind::Box) addBox(o, d.center, d.size, out);
        else if (d.kind == ShapeDesc::Kind::Mesh) addMesh(o, *d.mesh, out);
        else if (d.kind != ShapeDesc::Kind::None) addRound(o, d, out);
      }
      return true;
    });
  // Sources run after the colliders, in the order they were registered; that order reaches the
  // hash.
  for (const auto& source : sources()) source(world, out);
}

// Hashes raw bytes in order, so the same triangles gathered in another order count as other
// geometry. A new setting that shapes the mesh must join this list, or a cache built with its old
// value could still match.
std::uint64_t hashInput(const NavGeometry& g, const NavigationSettings& s) {
  std::uint64_t h = 14695981039346656037ull;
  hashBytes(h, &kCacheVersion, sizeof kCacheVersion);
  const float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight, s.tileSize};
  hashBytes(h, settings, sizeof settings);
  hashBytes(h, g.vertices.data(), g.vertices.size() * sizeof(Vector3));
  hashBytes(h, g.indices.data(), g.indices.size() * sizeof(int));
  return h;
}

TileGrid gridOf(const NavGeometry& g, const NavigationSettings& s) {
  float bmin[3] = {}, bmax[3] = {};
  // Reads the vertices as packed triples of floats. Without vertices the bounds stay zero and
  // element 0 is not touched.
  if (!g.vertices.empty()) rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), bmin, bmax);
  return gridFor(s, bmin, bmax);
}

// The result is a header, then for each tile its length in 32 bits and its Detour data. It is
// empty when there are no triangles or no tile is walkable.
std::vector<unsigned char> buildMeshData(const NavGeometry& g, const NavigationSettings& s) {
  std::vector<unsigned char> out;
  if (g.indices.empty()) return out;
  const TileGrid grid = gridOf(g, s);
  NavTileSetHeader header{};
  header.magic = kTileSetMagic;
  rcVcopy(header.origin, grid.origin);
  header.tileWidth = grid.tileWidth();
  header.tilesX = grid.tilesX;
  header.tilesZ = grid.tilesZ;
  appendBytes(out, &header, sizeof header);
  int count = 0;
  for (int tz = 0; tz < grid.tilesZ; ++tz)
    for (int tx = 0; tx < grid.tilesX; ++tx) {
      int size = 0;
      unsigned char* tile = buildTile(g, s, configFor(s, grid, tx, tz), tx, tz, size);
      // Tiles without data leave no entry, so tileCount may be below tilesX * tilesZ: a 3 by 2
      // grid with one bare square stores 5.
      if (!tile) continue;
      const std::int32_t length = size;
      appendBytes(out, &length, sizeof length);
      appendBytes(out, tile, static_cast<std::size_t>(size));
      dtFree(tile);
      ++count;
    }
  if (count == 0) out.clear();
  else std::memcpy(out.data() + offsetof(NavTileSetHeader, tileCount), &count, sizeof count);
  return out;
}

}  // namespace gloam
