// The cache of built navigation meshes in the data folder. A cache file is outside input like any
// other: it is checked whole (its header against its length, the build's version, the geometry it
// was built from, a checksum, and every count and index of every tile) before Detour sees a byte,
// since Detour trusts the counts in a tile and reads wherever they point. Its checksum is one that
// anyone can recompute, so the mesh is then held against what this build would make: the grid,
// each tile's place and bounds on it, the cell size and the agent's measures. A mesh of tiles a
// thousandth of a metre wide holds together, and makes every query walk millions of tiles.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/core/size_caps.h"
#include "runtime/navigation/navigation_impl.h"
#include "runtime/storage/durable_file.h"

namespace gloam {

namespace {

constexpr std::uint32_t kCacheMagic = 0x434e4c47;  // "GLNC"

struct CacheHeader {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint64_t geometryHash;
  std::uint64_t payloadBytes;
  std::uint64_t checksum;
};

std::uint64_t checksum(const unsigned char* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037ull;
  hashBytes(h, data, size);
  return h;
}

template <class T>
T readAt(const unsigned char* data, std::size_t at) {
  T value;
  std::memcpy(&value, data + at, sizeof value);
  return value;
}

// Detour's nearest-point searches keep the first distance below FLT_MAX; a NaN, an infinity or a
// coordinate whose squared distances overflow would leave them with no point at all.
constexpr float kFarthestCoordinate = 1e7f;

bool coordinatesSane(const unsigned char* data, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = readAt<float>(data, i * sizeof(float));
    if (!(std::fabs(v) <= kFarthestCoordinate)) return false;
  }
  return true;
}

constexpr std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// The sizes of a tile's parts as Detour lays them out after its header.
struct TileLayout {
  std::size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvNodes, offMeshCons;
  std::size_t total() const {
    return align4(sizeof(dtMeshHeader)) + verts + polys + links + detailMeshes + detailVerts + detailTris + bvNodes +
           offMeshCons;
  }
};

bool countsFit(const dtMeshHeader& h, std::size_t length, TileLayout& layout) {
  const int counts[] = {h.polyCount,     h.vertCount,     h.maxLinkCount,    h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase};
  // Every count is at most the tile's length, so no product below can wrap.
  for (int c : counts)
    if (c < 0 || static_cast<std::size_t>(c) > length) return false;
  auto n = [](int c) { return static_cast<std::size_t>(c); };
  layout = {align4(sizeof(float) * 3 * n(h.vertCount)),       align4(sizeof(dtPoly) * n(h.polyCount)),
            align4(sizeof(dtLink) * n(h.maxLinkCount)),       align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)),
            align4(sizeof(float) * 3 * n(h.detailVertCount)), align4(4 * n(h.detailTriCount)),
            align4(sizeof(dtBVNode) * n(h.bvNodeCount)),      align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount))};
  return layout.total() == length && h.offMeshBase + h.offMeshConCount == h.polyCount;
}

bool polyHoldsTogether(const dtMeshHeader& h, const dtPoly& p, int index, const dtPolyDetail* details,
                       const unsigned char* tris) {
  const bool offMesh = index >= h.offMeshBase;
  if (p.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND)) return false;
  if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)) return false;
  for (int j = 0; j < p.vertCount; ++j) {
    if (p.verts[j] >= h.vertCount) return false;
    if (!(p.neis[j] & DT_EXT_LINK) && p.neis[j] > h.polyCount) return false;
  }
  if (offMesh) return true;
  if (index >= h.detailMeshCount) return false;
  const dtPolyDetail& d = details[index];
  // Detour's nearest-point search takes a polygon's detail triangles for granted.
  if (d.triCount == 0) return false;
  if (d.vertBase > static_cast<unsigned>(h.detailVertCount) || d.vertCount > h.detailVertCount - d.vertBase ||
      d.triBase > static_cast<unsigned>(h.detailTriCount) || d.triCount > h.detailTriCount - d.triBase)
    return false;
  // ...and, where a point lies outside every triangle, an edge flagged as the polygon's boundary.
  constexpr unsigned char kAnyBoundaryEdge = DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;
  bool boundary = false;
  for (unsigned t = 0; t < d.triCount; ++t) {
    const unsigned char* tri = tris + (d.triBase + t) * 4;
    for (int k = 0; k < 3; ++k)
      if (tri[k] >= p.vertCount + d.vertCount) return false;
    boundary = boundary || (tri[3] & kAnyBoundaryEdge) != 0;
  }
  return boundary;
}

std::string number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// How the grid of a tile set differs from the grid the settings make, or an empty text.
std::string gridDiffers(const NavTileSetHeader& h, const TileGrid& g) {
  if (h.tileWidth != g.tileWidth())
    return "tiles " + number(h.tileWidth) + " m wide where the settings make " + number(g.tileWidth()) + " m";
  if (h.tilesX != g.tilesX || h.tilesZ != g.tilesZ)
    return "a grid of " + std::to_string(h.tilesX) + " x " + std::to_string(h.tilesZ) + " tiles where the settings make " +
           std::to_string(g.tilesX) + " x " + std::to_string(g.tilesZ);
  if (std::memcmp(h.origin, g.origin, sizeof h.origin) != 0)
    return "a grid from (" + number(h.origin[0]) + ", " + number(h.origin[1]) + ", " + number(h.origin[2]) +
           ") where the geometry's starts at (" + number(g.origin[0]) + ", " + number(g.origin[1]) + ", " +
           number(g.origin[2]) + ")";
  return {};
}

// How a tile differs from its square of the grid and from what the settings make of it, or an
// empty text. Its bounds may stand a cell beyond its square, and up by the agent's height.
std::string tileDiffers(const dtMeshHeader& t, const TileGrid& g, const NavigationSettings& s) {
  const std::string name = "tile (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")";
  if (t.x < 0 || t.x >= g.tilesX || t.y < 0 || t.y >= g.tilesZ || t.layer != 0) return name + " lies outside the grid";
  const float tw = g.tileWidth();
  const float square[2][2] = {{g.origin[0] + static_cast<float>(t.x) * tw, g.origin[2] + static_cast<float>(t.y) * tw},
                              {g.origin[0] + static_cast<float>(t.x + 1) * tw, g.origin[2] + static_cast<float>(t.y + 1) * tw}};
  const bool inside = t.bmin[0] >= square[0][0] - g.cs && t.bmax[0] <= square[1][0] + g.cs &&
                      t.bmin[2] >= square[0][1] - g.cs && t.bmax[2] <= square[1][1] + g.cs &&
                      t.bmin[1] >= g.origin[1] - g.ch && t.bmax[1] <= g.bmax[1] + s.agentHeight + 2 * g.ch &&
                      t.bmin[0] <= t.bmax[0] && t.bmin[1] <= t.bmax[1] && t.bmin[2] <= t.bmax[2];
  if (!inside) return name + " covers ground outside its square of the grid";
  if (std::fabs(t.bvQuantFactor * g.cs - 1) > 1e-4f)
    return name + " has cells of " + number(1 / t.bvQuantFactor) + " m where the settings make " + number(g.cs) + " m";
  if (t.walkableHeight != s.agentHeight || t.walkableRadius != s.agentRadius || t.walkableClimb != s.agentClimb)
    return name + " is for another agent (height " + number(t.walkableHeight) + ", radius " + number(t.walkableRadius) +
           ", climb " + number(t.walkableClimb) + ")";
  return {};
}

}  // namespace

std::string adoptCache(Navigation::Impl& m, const std::vector<unsigned char>& tileSet, const NavGeometry& geometry,
                       const NavigationSettings& settings) {
  if (!m.adopt(tileSet.data(), tileSet.size())) return "its tiles do not hold together";
  const TileGrid grid = gridOf(geometry, settings);
  std::string fault = gridDiffers(readAt<NavTileSetHeader>(tileSet.data(), 0), grid);
  for (int i = 0; fault.empty() && i < m.mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* tile = static_cast<const dtNavMesh*>(m.mesh)->getTile(i); tile && tile->header)
      fault = tileDiffers(*tile->header, grid, settings);
  if (fault.empty()) return {};
  m.reset();
  return "made with other settings: " + fault;
}

bool tileHoldsTogether(const unsigned char* data, std::size_t length) {
  if (length < sizeof(dtMeshHeader)) return false;
  const auto h = readAt<dtMeshHeader>(data, 0);
  TileLayout layout;
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || !countsFit(h, length, layout)) return false;
  const float bounds[] = {h.bmin[0], h.bmin[1], h.bmin[2], h.bmax[0], h.bmax[1], h.bmax[2]};
  if (!coordinatesSane(reinterpret_cast<const unsigned char*>(bounds), 6) ||
      !coordinatesSane(data + align4(sizeof(dtMeshHeader)), 3 * static_cast<std::size_t>(h.vertCount)))
    return false;
  std::size_t at = align4(sizeof(dtMeshHeader)) + layout.verts;
  const std::size_t polysAt = at;
  at += layout.polys + layout.links;
  // The parts are copied out to aligned storage: the file's bytes need not be.
  std::vector<dtPolyDetail> details(static_cast<std::size_t>(h.detailMeshCount));
  if (!details.empty()) std::memcpy(details.data(), data + at, details.size() * sizeof(dtPolyDetail));
  at += layout.detailMeshes;
  if (!coordinatesSane(data + at, 3 * static_cast<std::size_t>(h.detailVertCount))) return false;
  at += layout.detailVerts;
  const unsigned char* tris = data + at;
  at += layout.detailTris;
  for (int i = 0; i < h.polyCount; ++i)
    if (!polyHoldsTogether(h, readAt<dtPoly>(data, polysAt + static_cast<std::size_t>(i) * sizeof(dtPoly)), i,
                           details.data(), tris))
      return false;
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const int node = readAt<dtBVNode>(data, at + static_cast<std::size_t>(i) * sizeof(dtBVNode)).i;
    if (node >= 0 ? node >= h.polyCount : -static_cast<std::int64_t>(node) > h.bvNodeCount - i) return false;
  }
  at += layout.bvNodes;
  for (int i = 0; i < h.offMeshConCount; ++i) {
    const auto con = readAt<dtOffMeshConnection>(data, at + static_cast<std::size_t>(i) * sizeof(dtOffMeshConnection));
    if (con.poly < h.offMeshBase || con.poly >= h.polyCount || !coordinatesSane(data + at + static_cast<std::size_t>(i) * sizeof con, 7)) return false;
  }
  return true;
}

std::vector<unsigned char> cacheFileBytes(std::uint64_t geometryHash, const std::vector<unsigned char>& tileSet) {
  const CacheHeader header{kCacheMagic, static_cast<std::uint32_t>(kCacheVersion), geometryHash, tileSet.size(),
                           checksum(tileSet.data(), tileSet.size())};
  std::vector<unsigned char> out(sizeof header + tileSet.size());
  std::memcpy(out.data(), &header, sizeof header);
  if (!tileSet.empty()) std::memcpy(out.data() + sizeof header, tileSet.data(), tileSet.size());
  return out;
}

std::optional<std::vector<unsigned char>> readCache(const std::filesystem::path& file, std::uint64_t geometryHash,
                                                    std::string& fault) {
  std::vector<unsigned char> bytes;
  if (const auto error = storage::readWhole(file, bytes, caps::kNavigationCacheBytes)) {
    if (error != std::errc::no_such_file_or_directory) fault = error.message();
    return std::nullopt;
  }
  if (bytes.size() < sizeof(CacheHeader)) {
    fault = "shorter than its header";
    return std::nullopt;
  }
  const auto header = readAt<CacheHeader>(bytes.data(), 0);
  if (header.magic != kCacheMagic) fault = "not a navigation mesh cache";
  else if (header.version != kCacheVersion) fault = "written by another build (version " + std::to_string(header.version) + ")";
  else if (header.geometryHash != geometryHash) fault = "built from other geometry";
  else if (header.payloadBytes != bytes.size() - sizeof header) fault = "its length differs from what its header says";
  else if (header.checksum != checksum(bytes.data() + sizeof header, bytes.size() - sizeof header)) fault = "its checksum does not match";
  if (!fault.empty()) return std::nullopt;
  bytes.erase(bytes.begin(), bytes.begin() + sizeof header);
  return bytes;
}

bool prepareCacheFolder(const std::filesystem::path& folder) {
  std::error_code error;
  const auto type = std::filesystem::symlink_status(folder, error).type();
  if (type == std::filesystem::file_type::directory) return true;
  if (type != std::filesystem::file_type::not_found && !error) {
    std::filesystem::path aside;
    error = storage::moveAside(folder, aside);
    Log::write("Navigation: the mesh cache folder " + folder.string() + " is not a folder of the data folder's own; " +
               (error ? "it could not be moved aside: " + error.message() : "moved aside as " + aside.filename().string()));
    if (error) return false;
  }
  std::filesystem::create_directories(folder, error);
  if (error) Log::write("Navigation: cannot make the mesh cache folder " + folder.string() + ": " + error.message());
  return !error;
}

void writeCache(const std::filesystem::path& file, std::uint64_t geometryHash, const std::vector<unsigned char>& tileSet) {
  // The store's durable write: a crash or a full disk leaves the old file or none, never half a
  // mesh, and no partial file stays behind.
  const std::error_code error = storage::writeDurably(file, cacheFileBytes(geometryHash, tileSet));
  if (error) Log::write("Navigation: cannot write the mesh cache " + file.string() + ": " + error.message());
}

}  // namespace gloam
