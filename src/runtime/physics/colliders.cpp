/*
 * Registers the collider types and their content fields, ties enabling to the physics world, and
 * turns each type's fields into a ShapeDesc. An enabled collider is handed to the PhysicsWorld,
 * which builds its Bullet shape from shape() and compares later results with the one applied, so a
 * changed field takes effect at the next step's sync.
 */
#include "runtime/content/registry.h"
#include "runtime/core/size_caps.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/capsule_collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/sphere_collider.h"

namespace gloam {

GLOAM_REGISTER(Collider) {
  type.base<Component>().field("isTrigger", &Collider::isTrigger).capPerScene(caps::kSceneColliders, "colliders");
}
GLOAM_REGISTER(BoxCollider) {
  type.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}
GLOAM_REGISTER(SphereCollider) {
  type.base<Collider>().field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}
GLOAM_REGISTER(CapsuleCollider) {
  type.base<Collider>()
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
GLOAM_REGISTER(MeshCollider) {
  type.base<Collider>().field("mesh", &MeshCollider::mesh);
}

void Collider::onEnable() {
  if (World* w = object()->world()) world_ = w->system<PhysicsWorld>();
  if (world_) world_->addCollider(*this);
}

// Removal first ends the collider's touching pairs, which runs exit callbacks, and then drops its
// proxy.
void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
  world_ = nullptr;
}

PhysicsBody* Collider::attachedBody() const {
  PhysicsBody* body = body_.get(*object(), [&](PhysicsBody*& found) { found = object()->getComponentInParent<PhysicsBody>(); });
  // Tested on each call, outside the cache, since a body can be switched off without the hierarchy
  // changing.
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center;
  d.size = size;
  return d;
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  // The axis indexes the scale when the shape is built, so a direction of 5 becomes 2 (z).
  d.axis = mathf::clamp(direction, 0, 2);
  return d;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  d.mesh = meshData();
  // Building a Mesh shape reads the first vertex; without triangles the collider gets an empty
  // shape instead.
  d.kind = d.mesh && !d.mesh->indices.empty() ? ShapeDesc::Kind::Mesh : ShapeDesc::Kind::None;
  return d;
}

}  // namespace gloam
