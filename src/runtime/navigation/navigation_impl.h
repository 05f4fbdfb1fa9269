#pragma once
// Inside the navigation facility only: the Detour mesh and its query object.
#include <filesystem>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "runtime/core/project_settings.h"
#include "runtime/navigation/navigation.h"

namespace gloam {

inline constexpr int kMaxPathPolys = 512;
inline constexpr int kQueryNodes = 4096;
inline constexpr unsigned short kWalkableFlag = 1;

struct Navigation::Impl {
  ~Impl();
  void reset();
  // Takes Detour data allocated with dtAlloc; false if the data is not a mesh.
  bool adopt(unsigned char* data, int size);

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  float extents[3] = {2, 4, 2};
  dtPolyRef polys[kMaxPathPolys];
  float straight[kMaxPathPolys * 3];
};

// The scene's static geometry: colliders on static objects, and every registered source.
void gatherGeometry(World& world, NavGeometry& out);
// A hash of the geometry and the settings that shape the mesh.
std::uint64_t hashInput(const NavGeometry& geometry, const NavigationSettings& settings);
// Detour mesh data built by Recast (dtAlloc'd), or null when nothing is walkable.
unsigned char* buildMeshData(const NavGeometry& geometry, const NavigationSettings& settings, int& size);
unsigned char* readCache(const std::filesystem::path& file, int& size);
void writeCache(const std::filesystem::path& file, const unsigned char* data, int size);

}  // namespace gloam
