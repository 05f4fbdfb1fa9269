#pragma once
// Inside the physics facility only: the Bullet world and the bookkeeping of proxies and pairs.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "runtime/core/object.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_proxy.h"
#include "runtime/physics/physics_world.h"

namespace gloam {

struct SweepHit {
  PhysicsProxy* proxy = nullptr;
  int child = -1;
  float distance = 0;
  Vector3 point, normal;
};

// Gathers the wireframe lines of the shapes Bullet draws; draws nothing outside debugLines.
struct LineCollector : btIDebugDraw {
  std::vector<DebugLine>* out = nullptr;
  bool trigger = false;
  void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
    if (out) out->push_back({fromBt(from), fromBt(to), trigger});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int) override {}
  int getDebugMode() const override { return out ? DBG_DrawWireframe : DBG_NoDebug; }
};

struct PhysicsWorld::Impl {
  explicit Impl(World& w);
  ~Impl();
  static btDefaultCollisionConstructionInfo collisionPools();

  World& world;
  btDefaultCollisionConfiguration configuration{collisionPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  struct PairFilter : btOverlapFilterCallback {
    World* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } filter;
  // Owned here and set once, so the world never holds the address of a drawer that has gone.
  LineCollector lines;
  std::vector<DebugLine> debugScratch;

  std::vector<std::unique_ptr<PhysicsProxy>> proxies;
  std::vector<Collider*> reattach;
  // The scene's parents when the colliders' bodies were last looked at.
  std::uint64_t parentsSeen = 0;

  // Touching pairs of colliders, ordered (a < b), from the last step.
  struct Pair {
    Collider* a;
    Collider* b;
    bool trigger;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };
  struct Touch {
    Pair pair;
    const btPersistentManifold* manifold;
    bool aIsBody0;
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    Vector3 velocityA, velocityB;
    std::size_t firstContact = 0, contactCount = 0;
  };
  std::vector<Pair> previous;
  std::vector<Touch> current;
  std::vector<Event> events;
  std::vector<ContactPoint> contactPool;  // normals towards a
  Collision collision;

  // --- proxies ------------------------------------------------------------------------------
  PhysicsProxy& addProxy(std::unique_ptr<PhysicsProxy> p);
  void destroyProxy(PhysicsProxy& p);
  // The body a collider joins: the one it moves with, once that body is in the world.
  static PhysicsBody* bodyFor(const Collider& c);
  void attach(Collider& c);
  void detach(Collider& c);
  void attachSingle(Collider& c, PhysicsBody* ridesOn);
  void rebuildCompound(PhysicsProxy& p);
  static void placeInBody(const Collider& c, const SceneObject& body, Vector3& position, Quaternion& rotation);
  static bool movedInBody(const Collider& c, const SceneObject& body);
  void addController(Collider& c);
  void updateSingle(PhysicsProxy& p, bool force);
  void syncBody(PhysicsProxy& p, bool rehomed);
  void applyBodySettings(PhysicsProxy& p);
  void writeBack(PhysicsProxy& p);
  void syncAll();

  // --- events -------------------------------------------------------------------------------
  void gatherTouches();
  void buildEvents();
  void dispatchEvents();
  void endPairsOf(Collider& c);
  Vector3 velocityOf(Collider& c) const;
  void deliver(const Event& e, bool toA);

  // --- queries ------------------------------------------------------------------------------
  bool hitsTriggers(QueryTriggers t) const;
  bool sweep(const btConvexShape& shape, btCollisionObject* self, int layer, Vector3 from, Vector3 motion,
             SweepHit& hit);
  // How far a controller's shape must move to stand a margin clear of what it overlaps.
  Vector3 pushOut(btCollisionObject& self, int layer, float margin);
  bool ray(Vector3 origin, Vector3 direction, float length, int mask, bool triggers, SweepHit& hit);
};

// The collider of a proxy that a child index of a contact or hit names.
Collider* colliderOf(const PhysicsProxy& p, int child);
SceneObject* hitObjectOf(const PhysicsProxy& p, Collider& c);
BuiltShape buildShape(const ShapeDesc& d, Vector3 scale);
btTransform poseOf(const SceneObject& o);

}  // namespace gloam
