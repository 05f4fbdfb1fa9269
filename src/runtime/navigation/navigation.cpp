#include "runtime/navigation/navigation.h"

#include <cinttypes>
#include <cstdio>

#include <DetourAlloc.h>

#include "runtime/navigation/nav_agent.h"
#include "runtime/navigation/navigation_impl.h"

namespace gloam {

namespace {

const float* raw(const Vector3& v) { return &v.x; }

}  // namespace

Navigation::Impl::~Impl() { reset(); }

void Navigation::Impl::reset() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  query = nullptr;
  mesh = nullptr;
}

bool Navigation::Impl::adopt(unsigned char* data, int size) {
  reset();
  mesh = dtAllocNavMesh();
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    reset();
    return false;
  }
  query = dtAllocNavMeshQuery();
  query->init(mesh, kQueryNodes);
  filter.setIncludeFlags(kWalkableFlag);
  return true;
}

Navigation::Navigation(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

Navigation::~Navigation() = default;

Navigation* Navigation::current() {
  World* w = World::currentOrNull();
  return w ? w->system<Navigation>() : nullptr;
}

void Navigation::sceneLoaded() { build(); }

void Navigation::build() {
  NavGeometry geometry;
  gatherGeometry(world_, geometry);
  const NavigationSettings& settings = world_.settings().navigation;
  impl_->extents[0] = impl_->extents[2] = std::max(2.0f, settings.agentRadius * 4);
  impl_->extents[1] = std::max(4.0f, settings.agentHeight * 2);
  ++meshVersion_;
  fromCache_ = false;
  impl_->reset();
  if (geometry.indices.empty()) return;

  std::filesystem::path cacheFile;
  if (!world_.app().dataPath.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "%016" PRIx64 ".navmesh", hashInput(geometry, settings));
    cacheFile = world_.app().dataPath / "navcache" / name;
    int size = 0;
    if (unsigned char* data = readCache(cacheFile, size); data && impl_->adopt(data, size)) {
      fromCache_ = true;
      return;
    }
  }
  int size = 0;
  unsigned char* data = buildMeshData(geometry, settings, size);
  if (!data) return;
  if (!cacheFile.empty()) writeCache(cacheFile, data, size);
  impl_->adopt(data, size);
}

bool Navigation::hasMesh() const { return impl_->query != nullptr; }

bool Navigation::findPath(Vector3 from, Vector3 to, NavPath& path) {
  path.corners.clear();
  path.status = NavPath::Status::Invalid;
  Impl& m = *impl_;
  if (!m.query) return false;
  dtPolyRef start = 0, goal = 0;
  float startPos[3], goalPos[3];
  m.query->findNearestPoly(raw(from), m.extents, &m.filter, &start, startPos);
  m.query->findNearestPoly(raw(to), m.extents, &m.filter, &goal, goalPos);
  if (!start || !goal) return false;
  int count = 0;
  m.query->findPath(start, goal, startPos, goalPos, &m.filter, m.polys, &count, kMaxPathPolys);
  if (count == 0) return false;
  const bool reached = m.polys[count - 1] == goal;
  if (!reached) m.query->closestPointOnPoly(m.polys[count - 1], goalPos, goalPos, nullptr);
  int corners = 0;
  m.query->findStraightPath(startPos, goalPos, m.polys, count, m.straight, nullptr, nullptr, &corners, kMaxPathPolys);
  for (int i = 0; i < corners; ++i) path.corners.push_back({m.straight[3 * i], m.straight[3 * i + 1], m.straight[3 * i + 2]});
  path.status = reached ? NavPath::Status::Complete : NavPath::Status::Partial;
  return true;
}

std::optional<Vector3> Navigation::nearestPoint(Vector3 point, float maxDistance) {
  Impl& m = *impl_;
  if (!m.query || maxDistance < 0) return std::nullopt;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  Vector3 nearest;
  m.query->findNearestPoly(raw(point), extents, &m.filter, &ref, &nearest.x);
  if (!ref || Vector3::distance(nearest, point) > maxDistance) return std::nullopt;
  return nearest;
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
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->advance(*this, delta);
}

void Navigation::addAgent(NavAgent& agent) { agents_.push_back(&agent); }
void Navigation::removeAgent(NavAgent& agent) { std::erase(agents_, &agent); }

NavPath Navigation::calculatePath(Vector3 from, Vector3 to) {
  NavPath path;
  if (Navigation* n = current()) n->findPath(from, to, path);
  return path;
}

std::optional<Vector3> Navigation::samplePosition(Vector3 point, float maxDistance) {
  Navigation* n = current();
  return n ? n->nearestPoint(point, maxDistance) : std::nullopt;
}

}  // namespace gloam
