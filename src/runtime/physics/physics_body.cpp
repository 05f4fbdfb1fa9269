/*
 * Passes the game's calls on a body to its Bullet rigid body. Enabling and disabling register it
 * with the PhysicsWorld; in between, the accessors go through rigid(), which first applies edited
 * fields such as mass. Outside a physics world, reads give zero or false and writes do nothing.
 */
#include "runtime/physics/physics_body.h"

#include <btBulletDynamicsCommon.h>

#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/physics/physics_world_impl.h"

namespace gloam {

GLOAM_REGISTER(PhysicsBody) {
  type.base<Component>()
      .field("mass", &PhysicsBody::mass)
      .field("drag", &PhysicsBody::drag)
      .field("angularDrag", &PhysicsBody::angularDrag)
      .field("useGravity", &PhysicsBody::useGravity)
      .field("isKinematic", &PhysicsBody::isKinematic)
      .field("constraints", &PhysicsBody::constraints);
}

namespace {
// Fields written since the last step take effect before any use of the body.
btRigidBody* rigid(PhysicsWorld* world, PhysicsProxy* p) {
  // Callers must handle null: the body may be disabled, or its object may have no physics world.
  if (!world || !p) return nullptr;
  world->impl().applyBodySettings(*p);
  return static_cast<btRigidBody*>(p->object.get());
}
}  // namespace

void PhysicsBody::onEnable() {
  if (World* w = object()->world()) world_ = w->system<PhysicsWorld>();
  if (world_) world_->addBody(*this);
}

void PhysicsBody::onDisable() {
  if (world_) world_->removeBody(*this);
  world_ = nullptr;
}

Vector3 PhysicsBody::velocity() const {
  btRigidBody* rb = rigid(world_, proxy_);
  return rb ? fromBt(rb->getLinearVelocity()) : Vector3();
}

void PhysicsBody::setVelocity(Vector3 v) {
  if (btRigidBody* rb = rigid(world_, proxy_)) {
    rb->setLinearVelocity(toBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, and a sleeping one is not moved, so
    // it is woken here.
    rb->activate(true);
  }
}

Vector3 PhysicsBody::angularVelocity() const {
  btRigidBody* rb = rigid(world_, proxy_);
  return rb ? fromBt(rb->getAngularVelocity()) : Vector3();
}

void PhysicsBody::setAngularVelocity(Vector3 v) {
  if (btRigidBody* rb = rigid(world_, proxy_)) {
    rb->setAngularVelocity(toBt(v));
    rb->activate(true);
  }
}

void PhysicsBody::addForce(Vector3 force, ForceMode mode) {
  btRigidBody* rb = rigid(world_, proxy_);
  // Forces do not drive a kinematic body, so it is left alone and not woken.
  if (!rb || isKinematic) return;
  rb->activate(true);
  // An impulse changes velocity at once, a force is summed up for the next step. At mass 2, an
  // impulse of 10 adds 5 units per second; a force of 10 over a 0.02 s step adds 0.1.
  if (mode == ForceMode::Impulse) rb->applyCentralImpulse(toBt(force));
  else rb->applyCentralForce(toBt(force));
}

void PhysicsBody::addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  btRigidBody* rb = rigid(world_, proxy_);
  if (!rb || isKinematic) return;
  rb->activate(true);
  // Bullet wants the offset from the centre of mass, not a world point: position x = 3 with the
  // centre at x = 1 gives an arm of 2.
  const btVector3 arm = toBt(position) - rb->getCenterOfMassPosition();
  if (mode == ForceMode::Impulse) rb->applyImpulse(toBt(force), arm);
  else rb->applyForce(toBt(force), arm);
}

void PhysicsBody::addTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* rb = rigid(world_, proxy_);
  if (!rb || isKinematic) return;
  rb->activate(true);
  if (mode == ForceMode::Impulse) rb->applyTorqueImpulse(toBt(torque));
  else rb->applyTorque(toBt(torque));
}

bool PhysicsBody::isSleeping() const {
  btRigidBody* rb = rigid(world_, proxy_);
  return rb && !rb->isActive();
}

void PhysicsBody::wakeUp() {
  if (btRigidBody* rb = rigid(world_, proxy_)) rb->activate(true);
}

}  // namespace gloam
