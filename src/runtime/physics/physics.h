#pragma once
// Queries on the physics of the current world, and layer masks by name.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "runtime/physics/physics_types.h"

namespace gloam {

class LayerMask {
 public:
  static constexpr int kEverything = -1;
  // Every layer but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  // Layers of the current world's project settings by name; unknown names add nothing.
  static int of(std::initializer_list<std::string> names);
  // The layer number, or -1.
  static int nameToLayer(const std::string& name);
  static std::string layerToName(int layer);
};

class Physics {
 public:
  static std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e30f,
                                           int layerMask = LayerMask::kDefaultRaycastLayers,
                                           QueryTriggers triggers = QueryTriggers::UseSetting);
  static std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e30f,
                                            int layerMask = LayerMask::kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::UseSetting);
  static std::vector<Collider*> overlapSphere(Vector3 center, float radius,
                                              int layerMask = LayerMask::kEverything,
                                              QueryTriggers triggers = QueryTriggers::UseSetting);
};

}  // namespace gloam
