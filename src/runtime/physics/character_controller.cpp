#include "runtime/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/registry.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/world.h"
#include "runtime/physics/physics_world_impl.h"

namespace gloam {

GLOAM_REGISTER(CharacterController) {
  type.base<Collider>()
      .field("height", &CharacterController::height)
      .field("radius", &CharacterController::radius)
      .field("center", &CharacterController::center)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("skinWidth", &CharacterController::skinWidth);
}

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 3;

// One move in three passes: up (the step offset and any rise), across (sliding), down (the fall
// and the step back down).
struct Mover {
  PhysicsWorld::Impl& m;
  CharacterController& cc;
  PhysicsProxy& proxy;
  const btConvexShape& shape;
  std::vector<ControllerHit>& hits;
  Vector3 motion;
  float cosSlope;
  float skin;
  // Height of the capsule's bottom when the move began.
  float feet = 0;
  CollisionFlags flags;

  bool sweep(Vector3 from, Vector3 delta, SweepHit& h) {
    return m.sweep(shape, proxy.object.get(), proxy.layer, from, delta, h);
  }

  // The direction is that of the pass that hit (up, across or down), so that a push along the
  // ground reads as level even while the move also falls.
  void record(const SweepHit& h, Vector3 direction) {
    Collider* c = colliderOf(*h.proxy, h.child);
    if (!c) return;
    for (const ControllerHit& e : hits)
      if (e.collider == c) return;
    hits.push_back({&cc, c, hitObjectOf(*h.proxy, *c), h.point, h.normal, direction, motion.magnitude()});
  }

  bool walkable(const SweepHit& h, Vector3 center) {
    if (h.normal.y >= cosSlope) return true;
    // An edge higher than a step is a wall, however flat the top behind it.
    if (h.normal.y <= 0.01f || h.point.y - feet > cc.stepOffset + skin) return false;
    // Resting on an edge gives the rounded normal of the capsule; the surface past the edge decides.
    Vector3 out = h.point - center;
    out.y = 0;
    if (out.sqrMagnitude() < 1e-8f) return false;
    SweepHit ground;
    const int mask = static_cast<int>(m.world.settings().collisionMatrix[proxy.layer & 31]);
    const Vector3 probe = h.point + out.normalized() * 0.02f + Vector3::up() * 0.05f;
    return m.ray(probe, Vector3::down(), 0.1f, mask, false, ground) && ground.normal.y >= cosSlope;
  }

  void up(Vector3& pos, float distance) {
    SweepHit h;
    if (!sweep(pos, Vector3::up() * (distance + skin), h)) {
      pos.y += distance;
      return;
    }
    record(h, Vector3::up());
    pos.y += std::clamp(h.distance - skin, 0.0f, distance);
    if (motion.y > 0) flags.above = true;
  }

  void slide(Vector3& pos, Vector3 wanted) {
    Vector3 remaining = wanted;
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > 1e-10f; ++i) {
      const float length = remaining.magnitude();
      const Vector3 dir = remaining / length;
      SweepHit h;
      // Each sweep reaches a skin further than the move, so that the gap is kept, not closed.
      if (!sweep(pos, dir * (length + skin), h)) {
        pos += remaining;
        return;
      }
      record(h, wanted.normalized());
      const float travel = std::clamp(h.distance - skin, 0.0f, length);
      pos += dir * travel;
      Vector3 n = h.normal;
      // Too steep to walk on: it stops the move like a wall does.
      if (n.y < cosSlope) {
        n.y = 0;
        if (n.sqrMagnitude() < 1e-8f) return;
        n = n.normalized();
        flags.sides = true;
      }
      remaining = Vector3::projectOnPlane(dir * (length - travel), n);
      if (Vector3::dot(remaining, wanted) <= 0) return;
    }
  }

  // False when a lifted move would end on ground too steep to stand on.
  bool down(Vector3& pos, float distance, bool lifted) {
    SweepHit h;
    if (!sweep(pos, Vector3::down() * (distance + skin), h)) {
      pos.y -= distance;
      return true;
    }
    const float travel = std::clamp(h.distance - skin, 0.0f, distance);
    Vector3 landed = pos;
    landed.y -= travel;
    if (walkable(h, landed)) {
      pos = landed;
      flags.grounded = true;
      record(h, Vector3::down());
      return true;
    }
    if (lifted) return false;
    pos = landed;
    record(h, Vector3::down());
    // What is left of the fall slides down the steep surface.
    if (distance - travel > 1e-5f) slide(pos, Vector3::projectOnPlane(Vector3::down() * (distance - travel), h.normal));
    return true;
  }

  // Steps clear of anything the capsule was left touching or was pushed into (a moving platform,
  // a door), so that every sweep starts with the skin's gap.
  Vector3 recover(Vector3 pos) {
    btCollisionObject& self = *proxy.object;
    const btTransform original = self.getWorldTransform();
    for (int i = 0; i < kRecoverIterations; ++i) {
      self.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
      const Vector3 push = m.pushOut(self, proxy.layer, skin * 0.5f);
      if (push.sqrMagnitude() < 1e-10f) break;
      pos += push;
    }
    self.setWorldTransform(original);
    return pos;
  }

  Vector3 run(Vector3 start, float lift) {
    flags = {};
    hits.clear();
    Vector3 pos = start;
    const Vector3 across{motion.x, 0, motion.z};
    const float rise = std::max(motion.y, 0.0f) + lift;
    if (rise > 0) up(pos, rise);
    const float lifted = pos.y - start.y - std::max(motion.y, 0.0f);
    slide(pos, across);
    if (!down(pos, std::max(lifted, 0.0f) + std::max(-motion.y, 0.0f), lift > 0)) return run(start, 0);
    return pos;
  }
};

}  // namespace

ShapeDesc CharacterController::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = std::max(radius, 0.001f);
  d.height = std::max(height, 2 * d.radius);
  d.axis = 1;
  return d;
}

CollisionFlags CharacterController::move(Vector3 motion) {
  SceneObject& o = *object();
  const Vector3 before = o.position();
  PhysicsWorld* w = o.world() ? o.world()->system<PhysicsWorld>() : nullptr;
  if (w && isActiveAndEnabled()) {
    flags_ = w->moveController(*this, motion, hits_);
  } else {
    hits_.clear();
    o.setPosition(before + motion);
    flags_ = {};
  }
  const Clock* clock = o.world() ? &o.world()->clock() : nullptr;
  const float dt = !clock ? 0 : clock->inFixedStep ? clock->fixedStep : clock->delta;
  velocity_ = dt > 0 ? (o.position() - before) / dt : Vector3();
  if (dispatching_ || hits_.empty()) return flags_;
  // A callback may move the controller again; its hits are not reported a second time.
  dispatching_ = true;
  delivering_.assign(hits_.begin(), hits_.end());
  for (const ControllerHit& hit : delivering_)
    for (std::size_t i = 0; i < o.components().size(); ++i)
      if (Behaviour* b = o.components()[i]->asBehaviour(); b && b->isActiveAndEnabled()) b->onControllerHit(hit);
  dispatching_ = false;
  return flags_;
}

CollisionFlags PhysicsWorld::moveController(CharacterController& cc, Vector3 motion, std::vector<ControllerHit>& hits) {
  Impl& m = *impl_;
  PhysicsProxy& p = *cc.proxy_;
  m.updateSingle(p, false);  // follows teleports, moving parents and a changed height
  const Vector3 start = fromBt(p.object->getWorldTransform().getOrigin());
  Mover mover{m, cc, p, static_cast<const btConvexShape&>(*p.own.shape), hits, motion,
              std::cos(mathf::clamp(cc.slopeLimit, 0.0f, 90.0f) * kDegToRad), std::max(cc.skinWidth, 0.001f), 0, {}};
  const bool acrossWanted = motion.x * motion.x + motion.z * motion.z > 1e-12f;
  const auto& capsule = static_cast<const btCapsuleShape&>(*p.own.shape);
  const Vector3 clear = mover.recover(start);
  mover.feet = clear.y - capsule.getHalfHeight() - capsule.getRadius();
  const Vector3 end = mover.run(clear, acrossWanted && cc.isGrounded() ? std::max(cc.stepOffset, 0.0f) : 0.0f);
  SceneObject& o = *cc.object();
  o.setPosition(o.position() + (end - start));
  m.updateSingle(p, false);
  return mover.flags;
}

}  // namespace gloam
