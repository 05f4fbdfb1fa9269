#pragma once
// The navigation mesh of the scene (Recast/Detour underneath, hidden here): built from the
// scene's static geometry when a scene loads, kept on disk under a hash of its input so that the
// next load of the same scene is quick, and asked for paths and nearest points. Moves the agents.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/navigation/nav_path.h"
#include "runtime/render/debug_draw.h"

namespace gloam {

class CharacterController;
class NavAgent;

// Triangles of static geometry: three indices into the vertices for each.
struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  void addTriangle(Vector3 a, Vector3 b, Vector3 c);
};

// An axis-aligned box in the world, by its centre and half its size.
struct NavBox {
  Vector3 center;
  Vector3 halfExtents;
};

class Navigation : public System, public DebugDrawSource {
 public:
  // Another facility's static geometry (the renderer's static meshes) joins the build through one.
  using GeometrySource = std::function<void(World& world, NavGeometry& out)>;
  static void addGeometrySource(GeometrySource source);

  explicit Navigation(World& world);
  ~Navigation() override;
  static Navigation* current();

  void sceneLoaded() override;
  void update(float delta) override;

  // Builds the mesh from the scene as it is now (or reads it from the cache).
  void build();
  bool hasMesh() const;
  bool builtFromCache() const { return fromCache_; }

  bool findPath(Vector3 from, Vector3 to, NavPath& path);
  // The same, through none of the mesh's polygons that touch the boxes to avoid (a doorway held
  // shut, say); the mesh itself and the agents' paths are left as they are.
  bool findPath(Vector3 from, Vector3 to, NavPath& path, std::span<const NavBox> avoid);
  std::optional<Vector3> nearestPoint(Vector3 point, float maxDistance);
  // Three corners per triangle of the mesh, for a debug view.
  void debugTriangles(std::vector<Vector3>& out) const;
  // The mesh in the debug view's colour, a translucent blue.
  void debugDraw(DebugDrawList& list) override;

  // Short forms on the current world.
  static NavPath calculatePath(Vector3 from, Vector3 to);
  static std::optional<Vector3> samplePosition(Vector3 point, float maxDistance);

  // --- used by agents -------------------------------------------------------------------------
  void addAgent(NavAgent& agent);
  void removeAgent(NavAgent& agent);
  struct Impl;
  Impl& impl() { return *impl_; }
  // Raised by each new mesh; agents place themselves again when it changes.
  std::uint32_t meshVersion() const { return meshVersion_; }

 private:
  void separate();
  void keepOffCharacters();

  World& world_;
  std::unique_ptr<Impl> impl_;
  std::vector<NavAgent*> agents_;
  // The agents that move in this frame (a list kept between frames, so no frame allocates).
  std::vector<NavAgent*> moving_;
  // The scene's characters (the player's capsule), found when the scene loads.
  std::vector<Ref<CharacterController>> characters_;
  bool fromCache_ = false;
  std::uint32_t meshVersion_ = 0;
  // A damaged cache that cannot be replaced is reported once, not at every scene load.
  std::set<std::string> reportedCaches_;
  std::vector<Vector3> debugScratch_;
};

}  // namespace gloam
