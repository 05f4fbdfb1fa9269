#pragma once
// Plain results and options of the physics facility: ray hits, collisions, controller hits.
#include <cstdint>
#include <vector>

#include "runtime/core/math.h"

namespace gloam {

class Collider;
class SceneObject;

// Whether a query sees trigger volumes: as the project settings say, always, or never.
enum class QueryTriggers { UseSetting, Collide, Ignore };

enum class ForceMode { Force, Impulse };

struct RaycastHit {
  Collider* collider = nullptr;
  // The object owning the body that was hit, or else the collider's object.
  SceneObject* object = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

struct ContactPoint {
  Vector3 point;
  // Points away from the other collider, towards the receiver.
  Vector3 normal;
  float separation = 0;
};

// What a behaviour hears about the other side of a collision.
struct Collision {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  // The other side's velocity minus the receiver's, just before they met.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

class CharacterController;

struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;
  float moveLength = 0;
};

// Which sides of a controller touched something during a move.
struct CollisionFlags {
  bool grounded = false;
  bool sides = false;
  bool above = false;
  bool none() const { return !grounded && !sides && !above; }
};

// One line of a debug drawing of the physics shapes or the navigation mesh.
struct DebugLine {
  Vector3 from, to;
  bool trigger = false;  // an edge of a trigger volume rather than of a solid collider
};

}  // namespace gloam
