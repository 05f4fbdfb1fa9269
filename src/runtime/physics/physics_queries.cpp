// Ray casts, sphere overlaps, shape sweeps and the debug drawing of the shapes.
#include <algorithm>
#include <cmath>

#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_world_impl.h"

namespace gloam {

namespace {

// Rays stop short of an exact hit at their end through rounding; a little extra length and a
// tolerance keep a hit at exactly the maximum distance in.
constexpr float kRayExtra = 1e-3f;
// Caps the ray, so an infinite maxDistance still gives a finite end point for Bullet. Nothing
// beyond a million units is found.
constexpr float kLongestRay = 1e6f;

// Grows with the distance as float rounding does. For maxDistance 10 it is 0.00011, well below
// kRayExtra, so a hit at 10.0005 that the lengthened ray can find is still turned down.
float rayTolerance(float maxDistance) { return 1e-5f + maxDistance * 1e-5f; }

// Applied twice per query: acceptsProxy drops whole objects in the broadphase, then
// acceptsCollider checks the collider really hit, which for a compound is known only once a child
// is reported.
struct QueryFilter {
  int mask;
  bool triggers;
  bool acceptsProxy(const PhysicsProxy* p) const {
    if (!p || (p->trigger && !triggers)) return false;
    // The children of a compound may sit on several layers; they are checked one by one.
    return p->kind == PhysicsProxy::Kind::Body || acceptsCollider(p->collider);
  }
  // Bit n of the mask admits layer n. The & 31 keeps the shift in range, so layer 33 would test
  // bit 1. A null collider, as a body without children gives, is refused.
  bool acceptsCollider(const Collider* c) const { return c && ((mask >> (c->object()->layer & 31)) & 1); }
};

// Bullet reports a compound's child in m_triangleIndex with a shape part of -1. For other shapes
// that number is a mesh triangle and must not be used to index the children, so the answer is -1.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info, const PhysicsProxy& p) {
  if (p.kind != PhysicsProxy::Kind::Body || !info || info->m_shapePart != -1) return -1;
  return info->m_triangleIndex;
}

// Bullet hands over some normals in the object's space. Only the basis is applied, because a
// direction must be turned but not moved by the object's position.
btVector3 worldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
  return inWorld ? n : o->getWorldTransform().getBasis() * n;
}

// Works in two modes. By default it narrows down to the closest accepted hit; with all set it
// appends each hit to *hits, which must then be non-null, and leaves closest untouched.
struct RayCollector : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  btVector3 from, to;
  bool all = false;
  SweepHit closest;
  std::vector<SweepHit>* hits = nullptr;

  bool needsCollision(btBroadphaseProxy* bp) const override {
    return filter.acceptsProxy(proxyOf(static_cast<btCollisionObject*>(bp->m_clientObject)));
  }
  // The returned fraction is where Bullet cuts the ray from now on. Returning m_closestHitFraction
  // unchanged for a refused collider lets the ray pass through it to what lies behind.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    PhysicsProxy* p = proxyOf(r.m_collisionObject);
    const int child = childIndexOf(r.m_localShapeInfo, *p);
    if (!filter.acceptsCollider(colliderOf(*p, child))) return m_closestHitFraction;
    // The distance field holds a fraction of the ray from 0 to 1 at this stage; toHit turns it
    // into units.
    SweepHit h{p, child, r.m_hitFraction, fromBt(from.lerp(to, r.m_hitFraction)),
               fromBt(worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorld))};
    // The closest fraction is not lowered here, since that would make Bullet skip everything
    // farther away. m_collisionObject is set because hasHit() tests it.
    if (all) {
      hits->push_back(h);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    closest = h;
    return r.m_hitFraction;
  }
};

// Finds the first surface that stops a moving convex shape. It goes by the project's layer matrix
// instead of a query mask, and direction must be the unit vector of the motion.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  int layer = 0;
  const ProjectSettings* settings = nullptr;
  btVector3 direction;
  SweepHit hit;

  bool needsCollision(btBroadphaseProxy* bp) const override {
    auto* o = static_cast<btCollisionObject*>(bp->m_clientObject);
    const PhysicsProxy* p = proxyOf(o);
    // The shape starts inside its own collision object, so self has to be left out or it would
    // block each sweep at once. Triggers never stop a motion.
    return o != self && p && !p->trigger && settings->layersCollide(layer, p->layer);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 n = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorld);
    // Surfaces behind the motion or parallel to it do not stop it (the shape may rest on them).
    if (n.dot(direction) >= -1e-4f || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    PhysicsProxy* p = proxyOf(r.m_hitCollisionObject);
    m_closestHitFraction = r.m_hitFraction;
    // In convex casts Bullet gives m_hitPointLocal in world space despite its name, so it is
    // stored without a transform. The fraction goes into distance until sweep() scales it.
    hit = {p, childIndexOf(r.m_localShapeInfo, *p), r.m_hitFraction, fromBt(r.m_hitPointLocal), fromBt(n)};
    return r.m_hitFraction;
  }
};

// Gathers the colliders touching self. contactTest reports contact points, often several for one
// collider, so each collider is looked up in *out before it is added.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* self = nullptr;
  std::vector<Collider*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* bp) const override {
    return filter.acceptsProxy(proxyOf(static_cast<btCollisionObject*>(bp->m_clientObject)));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                           const btCollisionObjectWrapper* w1, int part1, int index1) override {
    // A positive distance is a gap between the shapes; zero counts as touching.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the pair in either order, so the other side is found by comparing with self,
    // and its part and index are taken from the same side.
    const bool selfFirst = w0->getCollisionObject() == self;
    const PhysicsProxy* p = proxyOf((selfFirst ? w1 : w0)->getCollisionObject());
    const int part = selfFirst ? part1 : part0;
    const int index = selfFirst ? index1 : index0;
    Collider* c = colliderOf(*p, p->kind == PhysicsProxy::Kind::Body && part == -1 ? index : -1);
    if (filter.acceptsCollider(c) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    return 0;
  }
};

// Collects the move that frees self from what it overlaps or nearly touches. margin is the gap to
// be kept from other surfaces.
struct PushCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  int layer = 0;
  const ProjectSettings* settings = nullptr;
  float margin = 0;
  btVector3 push{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* bp) const override {
    auto* o = static_cast<btCollisionObject*>(bp->m_clientObject);
    const PhysicsProxy* p = proxyOf(o);
    return o != self && p && !p->trigger && settings->layersCollide(layer, p->layer);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // With a margin of 0.02, a penetration of 0.01 (distance -0.01) gives a depth of 0.03, and a
    // gap of 0.005 still gives 0.015.
    const float depth = margin - cp.getDistance();
    if (depth <= 0) return 0;
    // m_normalWorldOnB points from the second object towards the first, so it leads away from the
    // obstacle only when self comes first.
    const btVector3 away = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    // The deepest contact along each direction decides; summing would push twice for one wall.
    const btVector3 wanted = away * depth;
    // Each axis keeps its largest push with its sign. Two contacts wanting 0.03 and 0.02 along x
    // leave 0.03, not 0.05.
    for (int i = 0; i < 3; ++i)
      if (std::fabs(wanted[i]) > std::fabs(push[i])) push[i] = wanted[i];
    return 0;
  }
};

// Needs the same rayLength the ray was cast with: fraction 0.25 of a ray of 10 is a distance of
// 2.5. The collider must exist, which the collector's filter has made sure of.
RaycastHit toHit(const SweepHit& h, float rayLength) {
  Collider* c = colliderOf(*h.proxy, h.child);
  return {c, hitObjectOf(*h.proxy, *c), h.point, h.normal, h.distance * rayLength};
}

}  // namespace

bool PhysicsWorld::Impl::hitsTriggers(QueryTriggers t) const {
  return t == QueryTriggers::Collide || (t == QueryTriggers::UseSetting && world.settings().queriesHitTriggers);
}

// direction must have unit length for length to be in world units. On success hit.distance is
// still a fraction of length; on a miss hit is left as it was.
bool PhysicsWorld::Impl::ray(Vector3 origin, Vector3 direction, float length, int mask, bool triggers, SweepHit& hit) {
  RayCollector cb;
  cb.filter = {mask, triggers};
  cb.from = toBt(origin);
  cb.to = toBt(origin + direction * length);
  dynamics.rayTest(cb.from, cb.to, cb);
  if (!cb.hasHit()) return false;
  hit = cb.closest;
  return true;
}

Vector3 PhysicsWorld::Impl::pushOut(btCollisionObject& self, int layer, float margin) {
  PushCollector cb;
  cb.self = &self;
  cb.layer = layer;
  cb.settings = &world.settings();
  cb.margin = margin;
  // Without this threshold Bullet would report only touching shapes, and gaps narrower than the
  // margin would give no push.
  cb.m_closestDistanceThreshold = margin;
  dynamics.contactTest(&self, cb);
  return fromBt(cb.push);
}

// Moves the shape without turning it; both ends use the identity rotation. Unlike ray(), it
// returns hit.distance in world units.
bool PhysicsWorld::Impl::sweep(const btConvexShape& shape, btCollisionObject* self, int layer, Vector3 from,
                               Vector3 motion, SweepHit& hit) {
  const float length = motion.magnitude();
  // Too short a motion has no usable direction, and dividing by its length would blow up, so it
  // counts as unobstructed.
  if (length < 1e-6f) return false;
  SweepCollector cb;
  cb.self = self;
  cb.layer = layer;
  cb.settings = &world.settings();
  cb.direction = toBt(motion / length);
  const btTransform start(btQuaternion::getIdentity(), toBt(from));
  const btTransform end(btQuaternion::getIdentity(), toBt(from + motion));
  dynamics.convexSweepTest(&shape, start, end, cb, 0);
  if (!cb.hasHit()) return false;
  hit = cb.hit;
  hit.distance = cb.hit.distance * length;
  return true;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                QueryTriggers triggers) {
  const float length = std::min(maxDistance, kLongestRay) + kRayExtra;
  const Vector3 dir = direction.normalized();
  SweepHit h;
  if (maxDistance < 0 || !impl_->ray(origin, dir, length, layerMask, impl_->hitsTriggers(triggers), h)) return std::nullopt;
  RaycastHit hit = toHit(h, length);
  // The ray was cast a little longer than asked, so hits in the extra stretch are dropped here.
  if (hit.distance > maxDistance + rayTolerance(maxDistance)) return std::nullopt;
  return hit;
}

void PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                              QueryTriggers triggers, std::vector<RaycastHit>& out) {
  out.clear();
  if (maxDistance < 0) return;
  const float length = std::min(maxDistance, kLongestRay) + kRayExtra;
  // Kept between calls so its storage is reused; it must be cleared first, as the last call's hits
  // are still in it.
  static thread_local std::vector<SweepHit> hits;
  hits.clear();
  RayCollector cb;
  cb.filter = {layerMask, impl_->hitsTriggers(triggers)};
  cb.all = true;
  cb.hits = &hits;
  cb.from = toBt(origin);
  cb.to = toBt(origin + direction.normalized() * length);
  impl_->dynamics.rayTest(cb.from, cb.to, cb);
  for (const SweepHit& h : hits) {
    RaycastHit hit = toHit(h, length);
    if (hit.distance <= maxDistance + rayTolerance(maxDistance)) out.push_back(hit);
  }
  // Bullet reports objects in no useful order, so the nearest hit comes first only after this
  // sort.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::overlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) {
  out.clear();
  // A zero or negative radius becomes a tiny sphere, which still works as a point test. Neither
  // sphere nor query joins the world; contactTest only needs them during the call.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector cb;
  cb.filter = {layerMask, impl_->hitsTriggers(triggers)};
  cb.self = &query;
  cb.out = &out;
  impl_->dynamics.contactTest(&query, cb);
}

void PhysicsWorld::debugLines(std::vector<DebugLine>& out) {
  out.clear();
  LineCollector& drawer = impl_->lines;
  drawer.out = &out;
  // Object by object rather than debugDrawWorld, so each line knows whether it is a trigger's.
  const btCollisionObjectArray& objects = impl_->dynamics.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    // attachSingle sets this flag on triggers, so it tells them from solid shapes without going
    // through the proxy.
    drawer.trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    impl_->dynamics.debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), btVector3(0, 1, 0));
  }
  // The drawer outlives this call, so it must not keep a pointer to the caller's list.
  drawer.out = nullptr;
}

void PhysicsWorld::debugDraw(DebugDrawList& list) {
  debugLines(impl_->debugScratch);
  for (const DebugLine& l : impl_->debugScratch)
    list.lines.push_back({l.from, l.to, l.trigger ? Color(1, 0.95f, 0.1f, 1) : Color(0.1f, 1, 0.1f, 1)});
}

// --- short forms ---------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
  // Without a current physics world a query behaves as if nothing was hit.
  PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  if (PhysicsWorld* w = PhysicsWorld::current()) w->raycastAll(origin, direction, maxDistance, layerMask, triggers, out);
  return out;
}

std::vector<Collider*> Physics::overlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld* w = PhysicsWorld::current()) w->overlapSphere(center, radius, layerMask, triggers, out);
  return out;
}

// Unknown names add no bit. Layers 3 and 5 give 8 | 32 = 40, and a list without a known name gives
// 0, which matches nothing.
int LayerMask::of(std::initializer_list<std::string> names) {
  int mask = 0;
  for (const std::string& n : names)
    if (const int layer = nameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}

// An empty name is refused before the lookup, and -1 also stands for having no world.
int LayerMask::nameToLayer(const std::string& name) {
  World* w = World::currentOrNull();
  return w && !name.empty() ? w->settings().layerByName(name) : -1;
}

std::string LayerMask::layerToName(int layer) {
  World* w = World::currentOrNull();
  // The range check guards the array index; a layer outside 0 to 31 yields an empty string.
  return w && layer >= 0 && layer < 32 ? w->settings().layers[static_cast<std::size_t>(layer)] : std::string();
}

}  // namespace gloam
