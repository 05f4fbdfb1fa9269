// Trigger and collision callbacks: the touching pairs of each step against those of the last.
#include <algorithm>

#include "runtime/core/behaviour.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world_impl.h"

namespace gloam {

namespace {

// Resting contacts hover within this distance; triggers need a real overlap.
constexpr float kCollisionTouch = 0.01f;

template <class F>
void forBehaviours(SceneObject* o, F&& call) {
  // An object switched off, or in a tree being destroyed, hears nothing more.
  if (!o->activeInScene()) return;
  // Indexed, with the size read again each round, because a callback may change the component list
  // and would invalidate an iterator.
  for (std::size_t i = 0; i < o->components().size(); ++i)
    if (Behaviour* b = o->components()[i]->asBehaviour(); b && b->isActiveAndEnabled()) call(*b);
}

// A collider's callbacks go to its own object and to the object of the body it moves with.
template <class F>
void forReceivers(Collider& c, F&& call) {
  SceneObject* own = c.object();
  forBehaviours(own, call);
  // Skipped when the body sits on the collider's own object, whose behaviours would otherwise hear
  // the event twice.
  if (PhysicsBody* body = c.attachedBody(); body && body->object() != own) forBehaviours(body->object(), call);
}

}  // namespace

// Turns Bullet's contact manifolds into a sorted list of touching collider pairs without
// duplicates. Runs after the simulation step and before buildEvents, which still reads the
// manifolds kept here.
void PhysicsWorld::Impl::gatherTouches() {
  current.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const PhysicsProxy* p0 = proxyOf(m->getBody0());
    const PhysicsProxy* p1 = proxyOf(m->getBody1());
    if (!p0 || !p1 || m->getNumContacts() == 0) continue;
    const bool trigger = p0->trigger || p1->trigger;
    // Solid pairs need a simulated body: a kinematic platform against a static floor reports
    // nothing.
    if (!trigger && !p0->dynamic && !p1->dynamic) continue;
    // A contact with a gap of 0.004 counts as a collision but not as a trigger overlap.
    const float limit = trigger ? 0.0f : kCollisionTouch;
    int found = -1;
    for (int k = 0; k < m->getNumContacts() && found < 0; ++k)
      if (m->getContactPoint(k).getDistance() <= limit) found = k;
    if (found < 0) continue;
    // For a body, the contact's child index tells which collider of the compound touched.
    const btManifoldPoint& pt = m->getContactPoint(found);
    Collider* c0 = colliderOf(*p0, p0->kind == PhysicsProxy::Kind::Body ? pt.m_index0 : -1);
    Collider* c1 = colliderOf(*p1, p1->kind == PhysicsProxy::Kind::Body ? pt.m_index1 : -1);
    if (!c0 || !c1 || c0 == c1) continue;
    // Ordering by address gives a pair the same key in every step, whichever way round Bullet
    // lists it. The flag remembers the swap for the sign of the normals.
    const bool zeroFirst = c0 < c1;
    current.push_back({{zeroFirst ? c0 : c1, zeroFirst ? c1 : c0, trigger}, m, zeroFirst});
  }
  // buildEvents merges this list with the previous one in a single pass, so both must be in the
  // same order.
  std::sort(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x.pair < y.pair; });
  current.erase(std::unique(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x.pair == y.pair; }),
                current.end());
}

Vector3 PhysicsWorld::Impl::velocityOf(Collider& c) const {
  const PhysicsProxy* p = c.proxy_;
  if (!p) return {};
  if (p->kind == PhysicsProxy::Kind::Controller) return static_cast<CharacterController&>(c).velocity();
  if (p->kind != PhysicsProxy::Kind::Body) return {};
  // The step has already changed a dynamic body's velocity by its impacts; this is the value
  // syncBody saved before it.
  if (p->dynamic) return fromBt(p->velocityBefore);
  return fromBt(static_cast<const btRigidBody*>(p->object.get())->getLinearVelocity());
}

// Walks both sorted lists together. With previous {P1, P3} and current {P2, P3}, P1 exits, P2
// enters, and P3 stays, which only triggers report.
void PhysicsWorld::Impl::buildEvents() {
  events.clear();
  contactPool.clear();
  auto exitOf = [](const Pair& p) { return p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit; };
  std::size_t i = 0, j = 0;
  while (i < previous.size() || j < current.size()) {
    const bool hasOld = i < previous.size(), hasNew = j < current.size();
    if (hasOld && (!hasNew || previous[i] < current[j].pair)) {
      const Pair& p = previous[i++];
      events.push_back({exitOf(p), p.a, p.b, velocityOf(*p.a), velocityOf(*p.b)});
      continue;
    }
    const Touch& t = current[j++];
    // The old pair is not smaller here, so it is either this same pair or a later one.
    const bool stays = hasOld && previous[i] == t.pair;
    if (stays) ++i;
    if (t.pair.trigger) {
      events.push_back({stays ? EventKind::TriggerStay : EventKind::TriggerEnter, t.pair.a, t.pair.b, {}, {}});
    } else if (!stays) {
      Event e{EventKind::CollisionEnter, t.pair.a, t.pair.b, velocityOf(*t.pair.a), velocityOf(*t.pair.b)};
      e.firstContact = contactPool.size();
      for (int k = 0; k < t.manifold->getNumContacts(); ++k) {
        const btManifoldPoint& pt = t.manifold->getContactPoint(k);
        // Bullet's normal points towards body 0; the sign makes it point towards the pair's a.
        const Vector3 normal = fromBt(pt.m_normalWorldOnB) * (t.aIsBody0 ? 1.0f : -1.0f);
        contactPool.push_back({fromBt(pt.m_positionWorldOnB), normal, pt.getDistance()});
      }
      e.contactCount = contactPool.size() - e.firstContact;
      events.push_back(e);
    }
  }
  // Updated before dispatch, so a collider switched off inside a callback finds this step's pairs
  // in endPairsOf.
  previous.clear();
  for (const Touch& t : current) previous.push_back(t.pair);
}

void PhysicsWorld::Impl::deliver(const Event& e, bool toA) {
  Collider* receiver = toA ? e.a.get() : e.b.get();
  Collider* other = toA ? e.b.get() : e.a.get();
  if (!receiver || !other) return;
  switch (e.kind) {
    case EventKind::TriggerEnter: forReceivers(*receiver, [&](Behaviour& b) { b.onTriggerEnter(*other); }); return;
    case EventKind::TriggerStay: forReceivers(*receiver, [&](Behaviour& b) { b.onTriggerStay(*other); }); return;
    case EventKind::TriggerExit: forReceivers(*receiver, [&](Behaviour& b) { b.onTriggerExit(*other); }); return;
    default: break;
  }
  // One object is refilled for each delivery, so a behaviour that keeps the data must copy it.
  Collision& c = collision;
  c.collider = other;
  PhysicsBody* body = other->attachedBody();
  c.object = body ? body->object() : other->object();
  // If a moves at (3, 0, 0) and b rests, a hears (-3, 0, 0) and b hears (3, 0, 0).
  c.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  c.contacts.clear();
  for (std::size_t k = 0; k < e.contactCount; ++k) {
    ContactPoint p = contactPool[e.firstContact + k];
    if (!toA) p.normal = -p.normal;
    c.contacts.push_back(p);
  }
  if (e.kind == EventKind::CollisionEnter)
    forReceivers(*receiver, [&](Behaviour& b) { b.onCollisionEnter(c); });
  else
    forReceivers(*receiver, [&](Behaviour& b) { b.onCollisionExit(c); });
}

void PhysicsWorld::Impl::dispatchEvents() {
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event e = events[i];
    if (!e.a || !e.b) continue;
    // Exits skip the proxy test below: their pairs have already left the previous list, so
    // endPairsOf would not send them.
    const bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::CollisionExit;
    // A callback may have switched one side off already; its exit went out then.
    if (!exit && (!e.a->proxy_ || !e.b->proxy_)) continue;
    deliver(e, true);
    deliver(e, false);
  }
}

// Sends the exits of a collider about to leave the world. Must run before detach, which clears the
// proxy that velocityOf reads.
void PhysicsWorld::Impl::endPairsOf(Collider& c) {
  std::vector<Event> endings;
  for (const Pair& p : previous)
    if (p.a == &c || p.b == &c)
      endings.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, velocityOf(*p.a),
                         velocityOf(*p.b)});
  if (endings.empty()) return;
  // Erased before any callback runs: one that disables the other collider would otherwise send the
  // same exits again, and the next step would report them once more.
  std::erase_if(previous, [&](const Pair& p) { return p.a == &c || p.b == &c; });
  for (const Event& e : endings) {
    deliver(e, true);
    deliver(e, false);
  }
}

}  // namespace gloam
