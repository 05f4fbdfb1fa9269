#pragma once
// Inside the navigation facility only: the Detour mesh and its query object.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "runtime/core/project_settings.h"
#include "runtime/navigation/navigation.h"

namespace gloam {

inline constexpr int kMaxPathPolys = 512;
inline constexpr int kQueryNodes = 4096;
inline constexpr unsigned short kWalkableFlag = 1;
// Set for the length of one query on the polygons it is to avoid.
inline constexpr unsigned short kAvoidedFlag = 2;
// The largest tile side in cells; Detour tiles hold at most 2^16 vertices.
inline constexpr int kMaxTileCells = 256;
// The smallest cells and tiles a build makes: a query walks every tile its box reaches, so a
// mesh of smaller tiles is none of ours.
inline constexpr float kMinCellSize = 0.01f;
inline constexpr int kMinTileCells = 16;
inline constexpr std::uint32_t kTileSetMagic = 0x544e4c47;  // "GLNT"
// Raised when the build or the file layout changes, so old cache files are not read.
inline constexpr std::uint64_t kCacheVersion = 4;

// Mesh data as built and cached: this header, then each tile as its byte count and Detour data.
struct NavTileSetHeader {
  std::uint32_t magic;
  std::int32_t tileCount;
  float origin[3];
  float tileWidth;
  std::int32_t tilesX, tilesZ;
};

struct Navigation::Impl {
  ~Impl();
  void reset();
  // Makes the mesh from a tile set (copied); false if the data is not one.
  bool adopt(const unsigned char* data, std::size_t size);

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // The filter of a query that avoids polygons, and the polygons it avoids.
  dtQueryFilter avoiding;
  std::vector<dtPolyRef> avoided;
  float extents[3] = {2, 4, 2};
  dtPolyRef polys[kMaxPathPolys];
  float straight[kMaxPathPolys * 3];
};

// The grid of the whole level: tiles of tileSize cells from the geometry's lower corner. A
// border of an agent's radius and a cell keeps the grid at least one cell wide, also for geometry
// that is flat along x or z (a lone wall), which Recast cannot rasterise into no cells.
struct TileGrid {
  float origin[3];
  float bmax[3];
  float cs, ch;
  int tileCells = 0;
  int tilesX = 0, tilesZ = 0;
  float tileWidth() const { return static_cast<float>(tileCells) * cs; }
};
// The grid that a build of the geometry under the settings lays its tiles on.
TileGrid gridOf(const NavGeometry& geometry, const NavigationSettings& settings);

// The scene's static geometry: colliders on static objects, and every registered source.
void gatherGeometry(World& world, NavGeometry& out);
// A hash of the geometry and the settings that shape the mesh.
std::uint64_t hashInput(const NavGeometry& geometry, const NavigationSettings& settings);
// The tile set built by Recast, empty when nothing is walkable.
std::vector<unsigned char> buildMeshData(const NavGeometry& geometry, const NavigationSettings& settings);

// FNV-1a, continued from `h`.
inline void hashBytes(std::uint64_t& h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

// True when every count, offset and index of the Detour tile lies within its `length` bytes and
// its own arrays, so that Detour may be handed it.
bool tileHoldsTogether(const unsigned char* data, std::size_t length);
// A cache file: a header (magic, version, geometry hash, length, checksum), then the tile set.
std::vector<unsigned char> cacheFileBytes(std::uint64_t geometryHash, const std::vector<unsigned char>& tileSet);
// The tile set of a cache file built from this geometry. Absent with an empty fault when there is
// no file, and with the fault when the file cannot be used.
std::optional<std::vector<unsigned char>> readCache(const std::filesystem::path& file, std::uint64_t geometryHash,
                                                    std::string& fault);
// Makes the cache folder a folder of the data folder's own: whatever else stands at its name (a
// link that would lead the cache out of the data folder, a file) is moved aside and logged. False
// (logged) when no folder can be had; the mesh is then built without the cache.
bool prepareCacheFolder(const std::filesystem::path& folder);
// Makes the mesh from a cache file's tile set when it is one that a build of this geometry under
// these settings would make; the fault when it is not (and no mesh).
std::string adoptCache(Navigation::Impl& mesh, const std::vector<unsigned char>& tileSet, const NavGeometry& geometry,
                       const NavigationSettings& settings);
// Replaces the file durably; logs a failure.
void writeCache(const std::filesystem::path& file, std::uint64_t geometryHash, const std::vector<unsigned char>& tileSet);

}  // namespace gloam
