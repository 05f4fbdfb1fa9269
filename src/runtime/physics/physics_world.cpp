#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/character_controller.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world_impl.h"

namespace gloam {

namespace {

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// --- shapes --------------------------------------------------------------------------------------

btTransform poseOf(const SceneObject& o) { return btTransform(toBt(o.rotation()), toBt(o.position())); }

// Scale is baked into the shape because Bullet transforms carry none. The centre uses the signed
// scale, so a mirrored object mirrors its collider's place, while box, sphere and capsule sizes
// use absolute values.
BuiltShape buildShape(const ShapeDesc& d, Vector3 scale) {
  BuiltShape s;
  const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  s.offset.setOrigin(toBt(Vector3::scale(d.center, scale)));
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      // Bullet wants half extents: a size of 2 under a scale of 3 gives 3.
      s.shape = std::make_unique<btBoxShape>(toBt(Vector3::scale(d.size, absScale) * 0.5f));
      break;
    case ShapeDesc::Kind::Sphere:
      // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under (1, 2, -3)
      // becomes 1.5.
      s.shape = std::make_unique<btSphereShape>(d.radius * std::max(absScale.x, maxAbs(absScale.y, absScale.z)));
      break;
    case ShapeDesc::Kind::Capsule: {
      const int a = d.axis;
      const float r = d.radius * maxAbs(absScale[(a + 1) % 3], absScale[(a + 2) % 3]);
      // height includes both caps but Bullet takes only the straight part. Radius 0.5 and height 2
      // give 1; a height below the two radii gives 0, which leaves a sphere.
      const float h = std::max(0.0f, d.height * absScale[a] - 2 * r);
      if (a == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (a == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      else s.shape = std::make_unique<btCapsuleShape>(r, h);
      break;
    }
    case ShapeDesc::Kind::Mesh: {
      // d.mesh must be set and hold at least one position. Bullet reads the index and position
      // arrays in place, so the MeshData has to outlive the shape.
      const MeshData& m = *d.mesh;
      auto mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(m.indices.size() / 3), reinterpret_cast<int*>(const_cast<std::uint32_t*>(m.indices.data())),
          static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(m.positions.size()),
          const_cast<btScalar*>(&m.positions[0].x), static_cast<int>(sizeof(Vector3)));
      auto bvh = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      s.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), toBt(scale));
      // The scaled shape points at the BVH shape and that one at the index arrays, so the result
      // must own all three for as long as the shape is used.
      s.unscaled = std::move(bvh);
      s.mesh = std::move(mesh);
      break;
    }
    case ShapeDesc::Kind::None:
      // A Bullet object needs some shape, even if it touches nothing.
      s.shape = std::make_unique<btEmptyShape>();
      break;
  }
  return s;
}

// Turns Bullet's child number into a collider, relying on children having the compound's order. An
// index out of range, such as the -1 for an unknown child, falls back to the first child; a body
// without children gives null.
Collider* colliderOf(const PhysicsProxy& p, int child) {
  if (p.kind != PhysicsProxy::Kind::Body) return p.collider;
  if (p.children.empty()) return nullptr;
  if (child < 0 || child >= static_cast<int>(p.children.size())) return p.children.front();
  return p.children[static_cast<std::size_t>(child)];
}

SceneObject* hitObjectOf(const PhysicsProxy& p, Collider& c) { return p.body ? p.body->object() : c.object(); }

// --- the world -----------------------------------------------------------------------------------

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const PhysicsProxy* pa = proxyOf(static_cast<btCollisionObject*>(a->m_clientObject));
  const PhysicsProxy* pb = proxyOf(static_cast<btCollisionObject*>(b->m_clientObject));
  if (!pa || !pb || pa == pb) return false;
  // Only pairs that a step can change matter: a trigger with something moving, or a simulated body.
  const bool triggerPair = (pa->trigger || pb->trigger) && (pa->moving || pb->moving);
  // Two kinematic bodies, or a kinematic one and a wall, fail here because neither is dynamic.
  const bool simulatedPair = (pa->dynamic || pb->dynamic) && !pa->trigger && !pb->trigger;
  if (!triggerPair && !simulatedPair) return false;
  // Bullet asks this when a pair forms, not each step. After a change of layer or kinematic state
  // the object must therefore be removed and added again.
  return world->settings().layersCollide(pa->layer, pb->layer);
}

// Bullet's pools of contact manifolds and collision algorithms are written through when the world
// is made: at 4,096 of each (its default) some 5 MB, a third of a headless start-up. A scene's
// touching pairs number in the tens (29 at most in the whole story); past the pool Bullet takes
// more from the heap.
btDefaultCollisionConstructionInfo PhysicsWorld::Impl::collisionPools() {
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return pools;
}

PhysicsWorld::Impl::Impl(World& w) : world(w) {
  filter.world = &w;
  dynamics.getPairCache()->setOverlapFilterCallback(&filter);
  dynamics.setDebugDrawer(&lines);
  // Bullet would recompute every collider's bounds every step and so churn each static one out
  // of its broadphase's tree of fixed leaves and back: 16,000 colliders at one spot took 9 s for
  // the first step and milliseconds for each after. Only active objects get their bounds from
  // Bullet; a static collider sleeps, and its bounds are set when it joins and when it moves
  // (updateSingle).
  dynamics.setForceUpdateAllAabbs(false);
  // The tree of fixed leaves is reshaped one leaf a step, not one in a hundred of them: a heap
  // of colliders at one spot makes it as deep as the heap, and each leaf reshaped walks it.
  broadphase.m_fupdates = 0;
}

PhysicsWorld::Impl::~Impl() {
  // Colliders and bodies may outlive the world, so their proxy_ links are cleared. The Bullet
  // objects leave the dynamics world before their proxies free them.
  for (auto& p : proxies) {
    if (p->collider) p->collider->proxy_ = nullptr;
    for (Collider* c : p->children) c->proxy_ = nullptr;
    // A riding trigger's proxy names a body too, but that body's own proxy_ is a different one.
    if (p->kind == PhysicsProxy::Kind::Body) p->body->proxy_ = nullptr;
    if (auto* rb = btRigidBody::upcast(p->object.get())) dynamics.removeRigidBody(rb);
    else dynamics.removeCollisionObject(p->object.get());
  }
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
  World* w = World::currentOrNull();
  return w ? w->system<PhysicsWorld>() : nullptr;
}

// --- proxies -------------------------------------------------------------------------------------

PhysicsProxy& PhysicsWorld::Impl::addProxy(std::unique_ptr<PhysicsProxy> p) {
  // index must stay equal to the proxy's place in proxies; destroyProxy depends on it.
  p->index = proxies.size();
  // Set before the object enters the world, because the pair filter looks up the proxy as soon as
  // the broadphase finds overlaps.
  p->object->setUserPointer(p.get());
  if (auto* rb = btRigidBody::upcast(p->object.get())) dynamics.addRigidBody(rb);
  else dynamics.addCollisionObject(p->object.get());
  proxies.push_back(std::move(p));
  return *proxies.back();
}

// Removes in constant time by moving the last proxy into the gap: with five proxies, destroying
// index 1 puts the fifth there and renumbers it. p is gone afterwards, and links to it from
// colliders or bodies are the caller's to clear.
void PhysicsWorld::Impl::destroyProxy(PhysicsProxy& p) {
  if (auto* rb = btRigidBody::upcast(p.object.get())) dynamics.removeRigidBody(rb);
  else dynamics.removeCollisionObject(p.object.get());
  const std::size_t i = p.index;
  if (i + 1 != proxies.size()) {
    std::swap(proxies[i], proxies.back());
    proxies[i]->index = i;
  }
  proxies.pop_back();
}

void PhysicsWorld::Impl::attachSingle(Collider& c, PhysicsBody* ridesOn) {
  auto p = std::make_unique<PhysicsProxy>();
  p->collider = &c;
  p->body = ridesOn;
  p->moving = ridesOn != nullptr;
  p->trigger = c.isTrigger;
  p->layer = c.object()->layer;
  p->object = std::make_unique<btCollisionObject>();
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p->object->setCollisionFlags(flags);
  // Still pairs with what is awake: bodies, controllers and triggers that ride on a body.
  if (!p->moving) p->object->setActivationState(ISLAND_SLEEPING);
  c.proxy_ = p.get();
  c.childIndex_ = 0;
  PhysicsProxy& added = *p;
  updateSingle(added, true);
  addProxy(std::move(p));
  (void)added;
}

void PhysicsWorld::Impl::updateSingle(PhysicsProxy& p, bool force) {
  Collider& c = *p.collider;
  SceneObject& o = *c.object();
  const ShapeDesc desc = c.shape();
  const bool moved = o.poseVersion() != c.poseSeen_;
  // A new scale is noticed only together with a new pose version; otherwise the last applied one
  // is used.
  const Vector3 scale = moved || force ? o.lossyScale() : c.appliedScale_;
  // The shape is rebuilt only when its description or scale changed. A plain move falls through to
  // the transform update below.
  if (force || !(desc == c.applied_) || !(scale == c.appliedScale_)) {
    p.own = buildShape(desc, scale);
    p.object->setCollisionShape(p.own.shape.get());
    c.applied_ = desc;
    c.appliedScale_ = scale;
  } else if (!moved) {
    return;
  }
  c.poseSeen_ = o.poseVersion();
  p.object->setWorldTransform(poseOf(o) * p.own.offset);
  // During the first call the object is not in the broadphase yet and has no bounds to refresh.
  if (p.object->getBroadphaseHandle()) dynamics.updateSingleAabb(p.object.get());
}

// Gives the collider's pose relative to the body, without scale: an unrotated body at x = 10 and a
// collider at x = 12 give x = 2.
void PhysicsWorld::Impl::placeInBody(const Collider& c, const SceneObject& body, Vector3& position, Quaternion& rotation) {
  const Quaternion toBody = Quaternion::inverse(body.rotation());
  position = toBody * (c.object()->position() - body.position());
  rotation = toBody * c.object()->rotation();
}

// A collider whose object moved only because its body did keeps its place in the compound: a
// body the game moves every frame (a kinematic platform, the player) needs no new compound, whose
// building reaches the heap and resets the body's contacts.
bool PhysicsWorld::Impl::movedInBody(const Collider& c, const SceneObject& body) {
  // A collider on the body's own object cannot shift against it, so only its scale can matter.
  if (c.object() == &body) return c.object()->lossyScale() != c.appliedScale_;
  Vector3 position;
  Quaternion rotation;
  placeInBody(c, body, position, rotation);
  return position != c.placedPosition_ || !(rotation == c.placedRotation_) ||
         c.object()->lossyScale() != c.appliedScale_;
}

// Builds the compound anew from children and records for each child the state it was built from,
// so that syncBody finds no difference until something changes again.
void PhysicsWorld::Impl::rebuildCompound(PhysicsProxy& p) {
  auto* rb = static_cast<btRigidBody*>(p.object.get());
  p.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(p.children.size()));
  p.childShapes.clear();
  const btTransform inverseBody = poseOf(*p.body->object()).inverse();
  for (std::size_t i = 0; i < p.children.size(); ++i) {
    Collider& c = *p.children[i];
    // The slot in children equals the child number Bullet reports, which is what colliderOf looks
    // up.
    c.childIndex_ = static_cast<int>(i);
    c.applied_ = c.shape();
    c.appliedScale_ = c.object()->lossyScale();
    c.poseSeen_ = c.object()->poseVersion();
    placeInBody(c, *p.body->object(), c.placedPosition_, c.placedRotation_);
    // The compound keeps a bare pointer to each shape. Growing childShapes moves the owners, not
    // the shapes, so those pointers hold.
    p.childShapes.push_back(buildShape(c.applied_, c.appliedScale_));
    p.compound->addChildShape(inverseBody * poseOf(*c.object()) * p.childShapes.back().offset,
                              p.childShapes.back().shape.get());
  }
  rb->setCollisionShape(p.compound.get());
  p.mass = -1;  // inertia follows the new shape
  applyBodySettings(p);
  // Taking the body out and putting it back drops pairs and contacts that were found with the old
  // shape.
  if (rb->getBroadphaseHandle()) {
    dynamics.removeRigidBody(rb);
    dynamics.addRigidBody(rb);
  }
}

PhysicsBody* PhysicsWorld::Impl::bodyFor(const Collider& c) {
  PhysicsBody* body = c.attachedBody();
  return body && body->proxy_ ? body : nullptr;
}

void PhysicsWorld::Impl::attach(Collider& c) {
  c.layerSeen_ = c.object()->layer;
  c.triggerSeen_ = c.isTrigger;
  PhysicsBody* body = bodyFor(c);
  if (body && !c.isTrigger) {
    body->proxy_->children.push_back(&c);
    c.proxy_ = body->proxy_;
    rebuildCompound(*body->proxy_);
  } else {
    attachSingle(c, body);
  }
}

// Does nothing for a collider without a proxy, so calling it twice does no harm. It edits the
// body's children, so it must not be called while looping over them.
void PhysicsWorld::Impl::detach(Collider& c) {
  PhysicsProxy* p = c.proxy_;
  if (!p) return;
  c.proxy_ = nullptr;
  c.poseSeen_ = ~0u;
  if (p->kind == PhysicsProxy::Kind::Body) {
    std::erase(p->children, &c);
    rebuildCompound(*p);
  } else {
    destroyProxy(*p);
  }
}

void PhysicsWorld::addCollider(Collider& c) {
  // A controller keeps its own proxy even beneath a body and never joins a compound.
  if (dynamic_cast<CharacterController*>(&c)) impl_->addController(c);
  else impl_->attach(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  // Must come before detach, while the collider still has its proxy.
  impl_->endPairsOf(c);
  impl_->detach(c);
}

void PhysicsWorld::Impl::addController(Collider& c) {
  auto p = std::make_unique<PhysicsProxy>();
  p->kind = PhysicsProxy::Kind::Controller;
  p->collider = &c;
  p->moving = true;
  p->layer = c.object()->layer;
  p->object = std::make_unique<btCollisionObject>();
  p->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  // Keeps Bullet from putting the controller to sleep while it stands still.
  p->object->setActivationState(DISABLE_DEACTIVATION);
  c.proxy_ = p.get();
  c.layerSeen_ = p->layer;
  PhysicsProxy& added = *p;
  updateSingle(added, true);
  addProxy(std::move(p));
}

void PhysicsWorld::addBody(PhysicsBody& body) {
  Impl& m = *impl_;
  auto p = std::make_unique<PhysicsProxy>();
  p->kind = PhysicsProxy::Kind::Body;
  p->body = &body;
  p->moving = true;
  p->layer = body.object()->layer;
  p->compound = std::make_unique<btCompoundShape>();
  // Starts with an empty compound and no inertia; rebuildCompound supplies both later. There is no
  // motion state, so poses are read from and written to the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, p->compound.get());
  info.m_startWorldTransform = poseOf(*body.object());
  p->object = std::make_unique<btRigidBody>(info);
  // Has to be set before the loop below, as attach only joins a body that has a proxy.
  body.proxy_ = p.get();
  PhysicsProxy& added = m.addProxy(std::move(p));
  added.poseWritten = body.object()->poseVersion();
  // Colliders already in the world under this body join its compound.
  for (Collider* c : body.object()->getComponentsInChildren<Collider>()) {
    // Leaves out colliders not yet in the world, controllers, and those belonging to another body
    // nested below this one.
    if (!c->proxy_ || c->proxy_->kind == PhysicsProxy::Kind::Controller || c->attachedBody() != &body) continue;
    m.detach(*c);
    m.attach(*c);
  }
  // Needed even if no collider joined, since it also applies the mass and other settings for the
  // first time.
  m.rebuildCompound(added);
}

void PhysicsWorld::removeBody(PhysicsBody& body) {
  Impl& m = *impl_;
  PhysicsProxy* p = body.proxy_;
  if (!p) return;
  // Colliders are collected first because the steps below empty children and reorder proxies.
  m.reattach.clear();
  for (Collider* c : p->children) m.reattach.push_back(c);
  for (auto& other : m.proxies)
    if (other->kind == PhysicsProxy::Kind::Single && other->body == &body) m.reattach.push_back(other->collider);
  // With these links cleared, detach below returns at once for the former children and does not
  // touch the destroyed proxy.
  for (Collider* c : p->children) c->proxy_ = nullptr;
  p->children.clear();
  // Cleared before the colliders are attached again, so attach no longer finds this body and gives
  // them proxies of their own.
  body.proxy_ = nullptr;
  m.destroyProxy(*p);
  for (Collider* c : m.reattach) {
    m.detach(*c);
    m.attach(*c);
  }
  m.reattach.clear();
}

// --- bodies --------------------------------------------------------------------------------------

void PhysicsWorld::Impl::applyBodySettings(PhysicsProxy& p) {
  PhysicsBody& b = *p.body;
  auto* rb = static_cast<btRigidBody*>(p.object.get());
  // Bullet takes mass 0 as immovable. That suits a kinematic body, while a dynamic one is held at
  // 1e-6 or above.
  const float mass = b.isKinematic ? 0.0f : std::max(b.mass, 1e-6f);
  if (mass != p.mass || b.isKinematic != p.kinematic) {
    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to derive inertia from, so a body without children gets a
    // tenth of its mass per axis: 10 gives 1.
    if (mass > 0 && !p.children.empty()) p.compound->calculateLocalInertia(mass, inertia);
    else if (mass > 0) inertia = btVector3(1, 1, 1) * mass * 0.1f;
    rb->setMassProps(mass, inertia);
    rb->updateInertiaTensor();
    // setMassProps marks a body with mass 0 as static, so the flags are sorted out after it, not
    // before.
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    // Stops the world's gravity from overwriting the one syncBody sets for each body.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setActivationState(b.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    p.mass = mass;
    p.kinematic = b.isKinematic;
    // Must be updated before the body is added again below, because the pair filter reads it then.
    p.dynamic = !b.isKinematic;
    if (rb->getBroadphaseHandle()) {
      dynamics.removeRigidBody(rb);
      dynamics.addRigidBody(rb);
    }
  }
  if (b.drag != p.drag || b.angularDrag != p.angularDrag) {
    // Damping per second that slows like 1 / (1 + drag * dt) does per fixed step.
    const float dt = std::max(world.clock().fixedStep, 1e-4f);
    // Bullet multiplies velocity by (1 - damping)^dt per step, so this solves for a factor of 1 /
    // (1 + drag * dt). With drag 1 and dt 0.02 that factor is 0.980 and the damping about 0.628.
    auto damping = [dt](float drag) {
      return drag <= 0 ? 0.0f : std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
    };
    rb->setDamping(damping(b.drag), damping(b.angularDrag));
    p.drag = b.drag;
    p.angularDrag = b.angularDrag;
  }
  if (b.constraints != p.constraints) {
    // Bits 1, 2 and 4 lock movement along x, y and z; 8, 16 and 32 lock turning about them. A
    // value of 56 stops all rotation.
    const int f = b.constraints;
    rb->setLinearFactor(btVector3(f & 1 ? 0 : 1, f & 2 ? 0 : 1, f & 4 ? 0 : 1));
    rb->setAngularFactor(btVector3(f & 8 ? 0 : 1, f & 16 ? 0 : 1, f & 32 ? 0 : 1));
    p.constraints = f;
  }
}

void PhysicsWorld::Impl::syncBody(PhysicsProxy& p, bool rehomed) {
  PhysicsBody& b = *p.body;
  auto* rb = static_cast<btRigidBody*>(p.object.get());
  applyBodySettings(p);
  SceneObject& o = *b.object();
  if (o.poseVersion() != p.poseWritten) {
    // Moved by the game: a teleport for a dynamic body, the next pose for a kinematic one.
    rb->setWorldTransform(poseOf(o));
    if (!p.kinematic) {
      rb->setInterpolationWorldTransform(rb->getWorldTransform());
      rb->activate(true);
    }
    p.poseWritten = o.poseVersion();
  }
  bool childChanged = false;
  for (Collider* c : p.children) {
    if (c->object()->poseVersion() != c->poseSeen_ && !movedInBody(*c, o)) c->poseSeen_ = c->object()->poseVersion();
    const bool leaves = (rehomed && bodyFor(*c) != &b) || c->isTrigger != c->triggerSeen_;
    if (leaves || c->object()->poseVersion() != c->poseSeen_ || !(c->shape() == c->applied_)) childChanged = true;
    if (leaves) reattach.push_back(c);
  }
  if (childChanged) rebuildCompound(p);
  rb->setGravity(b.useGravity && !p.kinematic ? toBt(world.settings().gravity) : btVector3(0, 0, 0));
  p.velocityBefore = rb->getLinearVelocity();
}

void PhysicsWorld::Impl::writeBack(PhysicsProxy& p) {
  auto* rb = static_cast<btRigidBody*>(p.object.get());
  // A kinematic body's pose belongs to the game, and a sleeping body has not moved.
  if (p.kinematic || !rb->isActive()) return;
  SceneObject& o = *p.body->object();
  const btTransform& t = rb->getWorldTransform();
  o.setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
  // Records the version this write produced, so the next syncBody does not take it for a move by
  // the game. The children below need the same.
  p.poseWritten = o.poseVersion();
  for (Collider* c : p.children) c->poseSeen_ = c->object()->poseVersion();
}

void PhysicsWorld::Impl::syncAll() {
  reattach.clear();
  // A collider moves with the first body in its parents: after a subtree moved under another
  // parent (its own object or one of its parents) it is looked at again. A body added or removed
  // on the way up takes or gives back its colliders itself (addBody, removeBody).
  const std::uint64_t parents = world.index().parentsVersion();
  const bool rehomed = parents != parentsSeen;
  parentsSeen = parents;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    PhysicsProxy& p = *proxies[i];
    if (p.kind == PhysicsProxy::Kind::Body) {
      if (p.body->object()->layer != p.layer) {
        p.layer = p.body->object()->layer;
        dynamics.removeRigidBody(static_cast<btRigidBody*>(p.object.get()));
        dynamics.addRigidBody(static_cast<btRigidBody*>(p.object.get()));
      }
      syncBody(p, rehomed);
      continue;
    }
    Collider& c = *p.collider;
    if (p.kind == PhysicsProxy::Kind::Single &&
        (c.object()->layer != c.layerSeen_ || c.isTrigger != c.triggerSeen_ || (rehomed && bodyFor(c) != p.body))) {
      reattach.push_back(&c);
      continue;
    }
    if (p.kind == PhysicsProxy::Kind::Controller && c.object()->layer != p.layer) {
      p.layer = c.layerSeen_ = c.object()->layer;
      dynamics.removeCollisionObject(p.object.get());
      dynamics.addCollisionObject(p.object.get());
    }
    updateSingle(p, false);
  }
  for (Collider* c : reattach) {
    detach(*c);
    attach(*c);
  }
  reattach.clear();
}

void PhysicsWorld::physicsStep(float step) {
  Impl& m = *impl_;
  // Bodies ignore this value because of their flag; syncBody gives each its own gravity.
  m.dynamics.setGravity(toBt(m.world.settings().gravity));
  m.syncAll();
  // With zero substeps Bullet advances once by exactly step and keeps no leftover time of its own.
  m.dynamics.stepSimulation(step, 0, step);
  for (auto& p : m.proxies)
    if (p->kind == PhysicsProxy::Kind::Body) m.writeBack(*p);
  // Runs after the poses are written back, so whatever the events reach sees objects where the
  // step left them.
  m.gatherTouches();
  m.buildEvents();
  m.dispatchEvents();
}

}  // namespace gloam
