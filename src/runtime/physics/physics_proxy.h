#pragma once
// Inside the physics facility only: what stands for a collider, a body's compound or a
// controller in the Bullet world. Game code never includes this header.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "runtime/core/math.h"

namespace gloam {

class Collider;
class PhysicsBody;

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A collision shape with what it keeps alive (a triangle mesh's index arrays).
struct BuiltShape {
  std::unique_ptr<btStridingMeshInterface> mesh;
  std::unique_ptr<btCollisionShape> unscaled;
  std::unique_ptr<btCollisionShape> shape;
  // The shape's pose in its object's space: the collider's centre and axis.
  btTransform offset = btTransform::getIdentity();
};

struct PhysicsProxy {
  enum class Kind { Single, Body, Controller };
  Kind kind = Kind::Single;
  // The collider of a Single or Controller proxy.
  Collider* collider = nullptr;
  // The owning body of a Body proxy, or the body a trigger rides on.
  PhysicsBody* body = nullptr;
  bool moving = false;
  bool dynamic = false;
  bool trigger = false;
  int layer = 0;
  std::size_t index = 0;

  std::unique_ptr<btCollisionObject> object;
  BuiltShape own;
  // A body's compound and its children, in the compound's order.
  std::unique_ptr<btCompoundShape> compound;
  std::vector<Collider*> children;
  std::vector<BuiltShape> childShapes;

  std::uint32_t poseWritten = ~0u;
  btVector3 velocityBefore{0, 0, 0};
  // The body settings last given to Bullet.
  float mass = -1, drag = -1, angularDrag = -1;
  bool kinematic = false;
  int constraints = -1;
};

inline PhysicsProxy* proxyOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace gloam
