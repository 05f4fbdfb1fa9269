#pragma once
// A collision shape on a scene object, on the object's layer, following its transform. Solid
// colliders under a PhysicsBody move with it as one compound; trigger colliders only report
// what enters and leaves them.
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/hierarchy_cache.h"
#include "runtime/core/math.h"
#include "runtime/core/mesh_data.h"
#include "runtime/physics/physics_types.h"

namespace gloam {

class PhysicsBody;
class PhysicsWorld;
struct PhysicsProxy;

// The unscaled shape a collider asks for, in its object's local space.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh, None };
  Kind kind = Kind::None;
  Vector3 center;
  Vector3 size;  // box size
  float radius = 0;
  float height = 0;
  int axis = 1;  // capsule direction: 0 x, 1 y, 2 z
  const MeshData* mesh = nullptr;

  bool operator==(const ShapeDesc& o) const {
    return kind == o.kind && center.x == o.center.x && center.y == o.center.y && center.z == o.center.z &&
           size.x == o.size.x && size.y == o.size.y && size.z == o.size.z && radius == o.radius &&
           height == o.height && axis == o.axis && mesh == o.mesh;
  }
};

class Collider : public Component {
 public:
  bool isTrigger = false;

  virtual ShapeDesc shape() const = 0;
  // The body this collider moves with, if any: the first in its parents (the object first), if
  // it is enabled. Contacts ask it for every touch; it is looked up again only when the hierarchy
  // has changed.
  PhysicsBody* attachedBody() const;
  // A collider follows its object; the body it moves with, a component of its own, is what moves.
  bool keepsObjectStill() const override { return true; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  HierarchyCache<PhysicsBody*> body_;
  PhysicsProxy* proxy_ = nullptr;
  // Position in the proxy's compound, or 0 for a collider of its own.
  int childIndex_ = 0;
  ShapeDesc applied_;
  Vector3 appliedScale_;
  // The pose in its body's compound: position and rotation relative to the body.
  Vector3 placedPosition_;
  Quaternion placedRotation_;
  std::uint32_t poseSeen_ = ~0u;
  int layerSeen_ = -1;
  bool triggerSeen_ = false;
};

}  // namespace gloam
