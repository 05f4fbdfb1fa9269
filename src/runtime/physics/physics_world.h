#pragma once
// The simulation of a world (Bullet underneath, hidden here): colliders, bodies, controllers,
// trigger and collision callbacks, and the queries that Physics:: forwards to.
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/physics/physics_types.h"
#include "runtime/render/debug_draw.h"

namespace gloam {

class Collider;
class PhysicsBody;
class CharacterController;

class PhysicsWorld : public System, public DebugDrawSource {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // The simulation of the current world, or null.
  static PhysicsWorld* current();

  void physicsStep(float step) override;

  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                    QueryTriggers triggers);
  // Every hit along the ray, nearest first, into a buffer the caller keeps.
  void raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggers triggers,
                  std::vector<RaycastHit>& out);
  void overlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers,
                     std::vector<Collider*>& out);
  // Every collider shape as lines, for a debug view.
  void debugLines(std::vector<DebugLine>& out);
  // The same in the debug view's colours: solid colliders green, triggers yellow.
  void debugDraw(DebugDrawList& list) override;

  // --- used by the components ---------------------------------------------------------------
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(PhysicsBody& body);
  void removeBody(PhysicsBody& body);
  CollisionFlags moveController(CharacterController& controller, Vector3 motion,
                                std::vector<ControllerHit>& hits);
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace gloam
