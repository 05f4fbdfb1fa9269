/*
 * Builds or loads the scene's Detour mesh, answers path and nearest-point queries on it, and keeps
 * moving agents apart. A scene load hashes the gathered geometry and tries a cache file of that
 * name; failing that, it builds tile data, stores it and hands it to Impl::adopt, the one step
 * that creates the Detour objects. Queries share the scratch buffers in Impl, so they must not
 * overlap. In each frame, agents first plan, then the plans are pushed apart, and then the agents
 * finish their moves.
 */
#include "runtime/navigation/navigation.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <cstdio>

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include "runtime/core/log.h"
#include "runtime/navigation/nav_agent.h"
#include "runtime/navigation/navigation_impl.h"
#include "runtime/physics/character_controller.h"

namespace gloam {

namespace {

// Detour reads three consecutive floats from this pointer, which is good only as long as the
// vector it was taken from.
const float* raw(const Vector3& v) { return &v.x; }

// The ends are found on the whole mesh, so that a path starts where it is asked to even on a
// polygon that the way through avoids.
bool queryPath(Navigation::Impl& m, Vector3 from, Vector3 to, NavPath& path, const dtQueryFilter& way) {
  path.corners.clear();
  path.status = NavPath::Status::Invalid;
  if (!m.query) return false;
  dtPolyRef start = 0, goal = 0;
  float startPos[3], goalPos[3];
  m.query->findNearestPoly(raw(from), m.extents, &m.filter, &start, startPos);
  m.query->findNearestPoly(raw(to), m.extents, &m.filter, &goal, goalPos);
  if (!start || !goal) return false;
  int count = 0;
  // When the goal cannot be reached, Detour returns the chain to the polygon nearest to it, so a
  // last polygon other than the goal marks a partial path. A search that runs out of nodes or a
  // chain cut at kMaxPathPolys ends the same way.
  m.query->findPath(start, goal, startPos, goalPos, &way, m.polys, &count, kMaxPathPolys);
  if (count == 0) return false;
  const bool reached = m.polys[count - 1] == goal;
  // The end moves onto the last polygon reached, so that the corners stop there instead of aiming
  // at the cut-off goal.
  if (!reached) m.query->closestPointOnPoly(m.polys[count - 1], goalPos, goalPos, nullptr);
  int corners = 0;
  m.query->findStraightPath(startPos, goalPos, m.polys, count, m.straight, nullptr, nullptr, &corners, kMaxPathPolys);
  for (int i = 0; i < corners; ++i) path.corners.push_back({m.straight[3 * i], m.straight[3 * i + 1], m.straight[3 * i + 2]});
  path.status = reached ? NavPath::Status::Complete : NavPath::Status::Partial;
  return true;
}

}  // namespace

Navigation::Impl::~Impl() { reset(); }

void Navigation::Impl::reset() {
  // The query goes first because it points into the mesh. Clearing both pointers lets reset run
  // again and makes hasMesh report false.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  query = nullptr;
  mesh = nullptr;
}

bool Navigation::Impl::adopt(const unsigned char* data, std::size_t size) {
  reset();
  NavTileSetHeader header;
  if (size < sizeof header) return false;
  std::memcpy(&header, data, sizeof header);
  // The negated comparison also turns away a NaN tile width, which a plain "less than" would let
  // through. The product is taken in 64 bits, and its limit keeps the 32-bit one below from
  // overflowing.
  if (header.magic != kTileSetMagic || header.tileCount <= 0 || header.tilesX <= 0 || header.tilesZ <= 0 ||
      !(header.tileWidth >= kMinTileCells * kMinCellSize) || static_cast<std::int64_t>(header.tilesX) * header.tilesZ > (1 << 20))
    return false;
  const std::uint32_t cells = static_cast<std::uint32_t>(header.tilesX) * static_cast<std::uint32_t>(header.tilesZ);
  // Tile and polygon numbers share 22 bits of a polygon reference. A grid of 5 by 3 tiles has 15
  // cells, rounded up to 16: 4 bits for tiles, leaving 18 for polygons. The cap of 14 leaves at
  // least 8.
  const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(cells))), 14);
  dtNavMeshParams params{};
  std::memcpy(params.orig, header.origin, sizeof params.orig);
  params.tileWidth = params.tileHeight = header.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  mesh = dtAllocNavMesh();
  query = dtAllocNavMeshQuery();
  if (dtStatusFailed(mesh->init(&params)) || dtStatusFailed(query->init(mesh, kQueryNodes))) {
    reset();
    return false;
  }
  std::size_t at = sizeof header;
  for (int t = 0; t < header.tileCount; ++t) {
    std::int32_t length = 0;
    // Here at never passes size, so the unsigned subtraction cannot wrap. A break leads to the
    // reset after the loop, which drops the tiles already added.
    if (size - at < sizeof length) break;
    std::memcpy(&length, data + at, sizeof length);
    at += sizeof length;
    // The sign is tested before the cast, and the tile's inner offsets before Detour follows them.
    if (length <= 0 || static_cast<std::size_t>(length) > size - at || !tileHoldsTogether(data + at, static_cast<std::size_t>(length))) break;
    // With DT_TILE_FREE_DATA the mesh frees the tile itself, so it needs its own copy from
    // dtAlloc. If addTile fails, the copy still belongs to this method.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(length), DT_ALLOC_PERM));
    std::memcpy(tile, data + at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    if (dtStatusFailed(mesh->addTile(tile, length, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile);
      reset();
      return false;
    }
    if (t + 1 == header.tileCount) {
      filter.setIncludeFlags(kWalkableFlag);
      return at == size;
    }
  }
  reset();
  return false;
}

Navigation::Navigation(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
Navigation::~Navigation() = default;

Navigation* Navigation::current() {
  World* w = World::currentOrNull();
  return w ? w->system<Navigation>() : nullptr;
}

void Navigation::sceneLoaded() {
  build();
  characters_.clear();
  for (CharacterController* c : world_.findComponents<CharacterController>()) characters_.emplace_back(c);
}

void Navigation::build() {
  NavGeometry geometry;
  gatherGeometry(world_, geometry);
  const NavigationSettings& settings = world_.settings().navigation;
  // These are half sizes of the box searched for a path's ends: an agent radius of 1 gives 4 to
  // each side, while 0.3 stays at the minimum of 2.
  impl_->extents[0] = impl_->extents[2] = std::max(2.0f, settings.agentRadius * 4);
  impl_->extents[1] = std::max(4.0f, settings.agentHeight * 2);
  // Raised before any early return, so that agents also notice when the old mesh is gone and no
  // new one follows.
  ++meshVersion_;
  fromCache_ = false;
  impl_->reset();
  if (geometry.indices.empty()) return;

  std::filesystem::path cacheFile;
  const std::uint64_t hash = hashInput(geometry, settings);
  if (const auto folder = world_.app().dataPath / "navcache"; !world_.app().dataPath.empty() && prepareCacheFolder(folder)) {
    char name[32];
    std::snprintf(name, sizeof name, "%016" PRIx64 ".navmesh", hash);
    cacheFile = folder / name;
    std::string fault;
    const auto cached = readCache(cacheFile, hash, fault);
    if (cached) fault = adoptCache(*impl_, *cached, geometry, settings);
    // A missing file gives neither data nor a fault, and so leads to a build without a log line.
    fromCache_ = cached && fault.empty();
    if (fromCache_) return;
    if (!fault.empty() && reportedCaches_.insert(cacheFile.string()).second)
      Log::write("Navigation: the mesh cache " + cacheFile.string() + " is damaged (" + fault + "); building the mesh again");
  }
  const std::vector<unsigned char> data = buildMeshData(geometry, settings);
  if (data.empty()) return;
  if (!cacheFile.empty()) writeCache(cacheFile, hash, data);
  impl_->adopt(data.data(), data.size());
}

bool Navigation::hasMesh() const { return impl_->query != nullptr; }

bool Navigation::findPath(Vector3 from, Vector3 to, NavPath& path) { return queryPath(*impl_, from, to, path, impl_->filter); }

bool Navigation::findPath(Vector3 from, Vector3 to, NavPath& path, std::span<const NavBox> avoid) {
  Impl& m = *impl_;
  if (!m.query) return queryPath(m, from, to, path, m.filter);
  // Each box's result is copied out of m.polys because the next box, and then queryPath, overwrite
  // it. A polygon under two boxes is listed twice, which does no harm since its flags are
  // assigned, not toggled.
  m.avoided.clear();
  for (const NavBox& box : avoid) {
    int count = 0;
    m.query->queryPolygons(raw(box.center), raw(box.halfExtents), &m.filter, m.polys, &count, kMaxPathPolys);
    m.avoided.insert(m.avoided.end(), m.polys, m.polys + count);
  }
  // The walkable bit stays set so that m.filter still finds the path's ends on these polygons;
  // only m.avoiding rejects them, by the second bit.
  for (dtPolyRef ref : m.avoided) m.mesh->setPolyFlags(ref, kWalkableFlag | kAvoidedFlag);
  m.avoiding.setIncludeFlags(kWalkableFlag);
  m.avoiding.setExcludeFlags(kAvoidedFlag);
  const bool found = queryPath(m, from, to, path, m.avoiding);
  // Restored whether or not a path was found, since agents use the same mesh. This writes the
  // walkable flag alone, so any further polygon flag would be lost here.
  for (dtPolyRef ref : m.avoided) m.mesh->setPolyFlags(ref, kWalkableFlag);
  return found;
}

std::optional<Vector3> Navigation::nearestPoint(Vector3 point, float maxDistance) {
  Impl& m = *impl_;
  if (!m.query || maxDistance < 0) return std::nullopt;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  Vector3 nearest;
  m.query->findNearestPoly(raw(point), extents, &m.filter, &ref, &nearest.x);
  // The search box reaches further at its corners than maxDistance: with a limit of 1, a point 0.9
  // away along both x and z is 1.27 away and is refused.
  if (!ref || Vector3::distance(nearest, point) > maxDistance) return std::nullopt;
  return nearest;
}

void Navigation::debugDraw(DebugDrawList& list) {
  debugTriangles(debugScratch_);
  for (std::size_t i = 0; i + 2 < debugScratch_.size(); i += 3)
    list.triangles.push_back({debugScratch_[i], debugScratch_[i + 1], debugScratch_[i + 2], Color(0.2f, 0.45f, 1, 0.35f)});
}

void Navigation::debugTriangles(std::vector<Vector3>& out) const {
  out.clear();
  const dtNavMesh* mesh = impl_->mesh;
  if (!mesh) return;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      const dtPolyDetail& detail = tile->detailMeshes[i];
      for (int j = 0; j < detail.triCount; ++j) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // An index below vertCount names a corner of the polygon itself, a higher one an extra
          // detail vertex: with 5 corners, index 6 is the second detail vertex. The fourth byte of
          // each triangle is not a corner.
          const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                   : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          out.push_back({v[0], v[1], v[2]});
        }
      }
    }
  }
}

void Navigation::update(float delta) {
  if (delta <= 0) return;
  moving_.clear();
  for (NavAgent* agent : agents_)
    if (agent->plan(*this, delta)) moving_.push_back(agent);
  separate();
  for (NavAgent* agent : moving_) agent->finish(*this, delta);
}

// Neighbours that would overlap after this frame's moves are pushed apart, each by half the
// overlap, over a few rounds so that a crowd settles (as Detour's crowd resolves its collisions).
// Agents far apart in height (on different floors) ignore each other.
void Navigation::separate() {
  constexpr int kRounds = 4;
  const std::size_t n = moving_.size();
  for (int round = 0; round < kRounds; ++round) {
    bool pushed = false;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j) {
        NavAgent& a = *moving_[i];
        NavAgent& b = *moving_[j];
        const Vector3 pa = a.planned(), pb = b.planned();
        if (std::fabs(pa.y - pb.y) > std::max(a.height, b.height)) continue;
        Vector3 apart(pa.x - pb.x, 0, pa.z - pb.z);
        const float reach = a.radius + b.radius;
        const float distance = apart.magnitude();
        if (distance >= reach) continue;
        // Two agents on one spot part along a fixed direction that differs per pair.
        if (distance < 1e-4f) apart = Vector3(std::cos(static_cast<float>(i + 7 * j)), 0, std::sin(static_cast<float>(i + 7 * j)));
        else apart = apart / distance;
        // With radii of 0.5 and a distance of 0.8, the overlap is 0.2 and each agent moves 0.1.
        const Vector3 half = apart * ((reach - distance) * 0.5f);
        a.push(half);
        b.push(half * -1.0f);
        pushed = true;
      }
    if (!pushed) break;
  }
  // Comes last, so that no push between agents can put one back into a character.
  keepOffCharacters();
}

// Agents do not walk into the characters of the scene (the player): a character does not give
// way, so the agent alone is pushed out to the sum of the radii.
void Navigation::keepOffCharacters() {
  for (const Ref<CharacterController>& ref : characters_) {
    const CharacterController* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const Vector3 at = c->object()->transformPoint(c->center);
    for (NavAgent* agent : moving_) {
      const Vector3 p = agent->planned();
      if (std::fabs(p.y - at.y) > std::max(agent->height, c->height)) continue;
      const Vector3 apart(p.x - at.x, 0, p.z - at.z);
      const float reach = agent->radius + c->radius;
      const float distance = apart.magnitude();
      if (distance >= reach || distance < 1e-4f) continue;
      // The offset is not normalised, so one division does both jobs: at distance 0.6 and reach
      // 0.9 the factor is 0.5, and the push of 0.3 brings the agent to 0.9. Near zero distance
      // there is no direction to push in, hence the skip above.
      agent->push(apart * ((reach - distance) / distance));
    }
  }
}

void Navigation::addAgent(NavAgent& agent) {
  agents_.push_back(&agent);
  // The moving agents are at most all agents, so matching the capacity here keeps update from
  // allocating.
  moving_.reserve(agents_.capacity());
}
// The list holds bare pointers, so an agent must be removed before it is destroyed.
void Navigation::removeAgent(NavAgent& agent) { std::erase(agents_, &agent); }

NavPath Navigation::calculatePath(Vector3 from, Vector3 to) {
  NavPath path;
  // The result can be ignored: without a navigation system or a path, the status stays Invalid.
  if (Navigation* n = current()) n->findPath(from, to, path);
  return path;
}

std::optional<Vector3> Navigation::samplePosition(Vector3 point, float maxDistance) {
  Navigation* n = current();
  return n ? n->nearestPoint(point, maxDistance) : std::nullopt;
}

}  // namespace gloam
