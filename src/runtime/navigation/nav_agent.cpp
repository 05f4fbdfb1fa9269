/*
 * Moves an agent over the mesh along a Detour path corridor. In each frame plan() places the agent
 * if needed, turns a pending destination into a corridor and steers to a planned position;
 * finish() then moves the corridor there, after push() may have shifted it, and writes the
 * object's pose. Requests such as setDestination() only record the goal, so the path is searched
 * in a later plan(). The corridor holds where the agent stands; a move from outside is noticed by
 * comparing the object with what writePose() last recorded.
 */
#include "runtime/navigation/nav_agent.h"

#include <cmath>
#include <limits>

#include <DetourPathCorridor.h>

#include "runtime/content/registry.h"
#include "runtime/navigation/navigation_impl.h"

namespace gloam {

GLOAM_REGISTER(NavAgent) {
  type.base<Component>()
      .field("speed", &NavAgent::speed)
      .field("acceleration", &NavAgent::acceleration)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("autoBraking", &NavAgent::autoBraking)
      .field("baseOffset", &NavAgent::baseOffset)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("isStopped", &NavAgent::isStopped);
}

namespace {
constexpr int kCorners = 8;
}  // namespace

struct NavAgent::State {
  dtPathCorridor corridor;
  float corners[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef cornerPolys[kCorners];
  int cornerCount = 0;
  // init() allocates the corridor's polygon buffer and has to run before any reset() or
  // setCorridor().
  State() { corridor.init(kMaxPathPolys); }
};

NavAgent::NavAgent() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, because unique_ptr cannot delete an incomplete type.
NavAgent::~NavAgent() = default;

void NavAgent::onEnable() {
  if (World* w = object()->world()) nav_ = w->system<Navigation>();
  if (nav_) nav_->addAgent(*this);
}

// With placed_ cleared, the first plan() after enabling places the agent anew, and a path it still
// had is searched again.
void NavAgent::onDisable() {
  if (nav_) nav_->removeAgent(*this);
  nav_ = nullptr;
  placed_ = false;
}

// Searches from the object's feet: with baseOffset 1 and the object at height 5, around height 4.
// On failure placed_ stays false, so plan() tries again in the next frame.
bool NavAgent::place(Navigation& nav, Vector3 position) {
  Navigation::Impl& m = nav.impl();
  meshSeen_ = nav.meshVersion();
  placed_ = false;
  if (!m.query) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  const Vector3 feet = position - Vector3{0, baseOffset, 0};
  m.query->findNearestPoly(&feet.x, m.extents, &m.filter, &ref, nearest);
  if (!ref) return false;
  // The reset shrinks the corridor to this one polygon, so the rest of an earlier path is gone.
  state_->corridor.reset(ref, nearest);
  placed_ = true;
  if (hasPath_) pending_ = true;  // the path starts again from here
  return true;
}

// True means the request was taken, not that the target can be reached; planPath() finds that out
// later.
bool NavAgent::setDestination(Vector3 target) {
  destination_ = target;
  if (!nav_) return false;
  pending_ = true;
  return true;
}

bool NavAgent::calculatePath(Vector3 target, NavPath& path) const {
  if (!nav_) {
    path.corners.clear();
    path.status = NavPath::Status::Invalid;
    return false;
  }
  return nav_->findPath(object()->position() - Vector3{0, baseOffset, 0}, target, path);
}

// The other corners are dropped: the route is searched anew and may differ from the one given.
bool NavAgent::setPath(const NavPath& path) {
  if (path.status == NavPath::Status::Invalid || path.corners.empty()) return false;
  return setDestination(path.corners.back());
}

bool NavAgent::warp(Vector3 position) {
  if (!nav_ || !place(*nav_, position)) return false;
  velocity_ = {};
  facing_ = {};
  // A time step of 0 moves the object without turning it.
  writePose(0);
  return true;
}

// The velocity is kept, so plan() slows the agent down at its acceleration instead of halting it
// at once.
void NavAgent::resetPath() {
  hasPath_ = false;
  pending_ = false;
  remaining_ = 0;
  if (placed_) state_->corridor.reset(state_->corridor.getFirstPoly(), state_->corridor.getPos());
}

// Holds for one plan(); later frames accelerate or brake from this velocity.
void NavAgent::setVelocity(Vector3 v) {
  override_ = v;
  overridden_ = true;
}

void NavAgent::planPath(Navigation& nav) {
  // Cleared before the search, so a goal off the mesh is tried once and not in each frame.
  pending_ = false;
  Navigation::Impl& m = nav.impl();
  dtPathCorridor& corridor = state_->corridor;
  dtPolyRef goal = 0;
  float goalPos[3];
  m.query->findNearestPoly(&destination_.x, m.extents, &m.filter, &goal, goalPos);
  hasPath_ = false;
  if (!goal) return;
  int count = 0;
  m.query->findPath(corridor.getFirstPoly(), goal, corridor.getPos(), goalPos, &m.filter, m.polys, &count, kMaxPathPolys);
  if (count == 0) return;
  // A cut-off goal: walk to the nearest reachable point instead.
  if (m.polys[count - 1] != goal) m.query->closestPointOnPoly(m.polys[count - 1], goalPos, goalPos, nullptr);
  corridor.setCorridor(goalPos, m.polys, count);
  hasPath_ = true;
}

void NavAgent::steer(Navigation& nav, float dt) {
  Navigation::Impl& m = nav.impl();
  State& s = *state_;
  s.cornerCount = s.corridor.findCorners(s.corners, s.flags, s.cornerPolys, kCorners, m.query, &m.filter);
  const Vector3 pos(s.corridor.getPos()[0], s.corridor.getPos()[1], s.corridor.getPos()[2]);
  // The rest of the path; beyond the corners in view it is at least as long as the straight line.
  float remaining = 0;
  Vector3 from = pos;
  for (int i = 0; i < s.cornerCount; ++i) {
    const Vector3 c(s.corners[3 * i], s.corners[3 * i + 1], s.corners[3 * i + 2]);
    remaining += Vector3::distance(from, c);
    from = c;
  }
  const bool endInView = s.cornerCount > 0 && (s.flags[s.cornerCount - 1] & DT_STRAIGHTPATH_END);
  if (s.cornerCount > 0 && !endInView) {
    const float* t = s.corridor.getTarget();
    remaining += Vector3::distance(from, {t[0], t[1], t[2]});
  }
  remaining_ = remaining;

  Vector3 desired;
  if (!isStopped && s.cornerCount > 0 && remaining > stoppingDistance) {
    // Steers in the horizontal plane only; the height comes from the mesh as the corridor moves.
    Vector3 toCorner(s.corners[0] - pos.x, 0, s.corners[2] - pos.z);
    float wanted = speed;
    // The highest speed from which the agent can still stop in the distance left: at acceleration
    // 8 with 0.25 m to go, sqrt(2 * 8 * 0.25) = 2 m/s.
    if (autoBraking && endInView) wanted = std::min(speed, std::sqrt(2 * acceleration * (remaining - stoppingDistance)));
    if (toCorner.sqrMagnitude() > 1e-8f) desired = toCorner.normalized() * wanted;
  }
  desired_ = desired;
  velocity_ = Vector3::moveTowards(velocity_, desired, acceleration * dt);
  // Without braking the agent stops dead at the end.
  if (!autoBraking && desired.sqrMagnitude() == 0 && !isStopped) velocity_ = {};
  const float step = velocity_.magnitude() * dt;
  // Shortens a step that would overshoot: at 3 m/s over 0.1 s with 0.2 m left, the velocity is
  // scaled by 0.2 / 0.3 to 2 m/s. The distance left is positive here, so step is not zero.
  if (step > remaining - stoppingDistance && endInView && !isStopped && remaining > stoppingDistance)
    velocity_ = velocity_ * ((remaining - stoppingDistance) / step);
}

Vector3 NavAgent::meshPosition() const {
  const float* p = state_->corridor.getPos();
  return {p[0], p[1], p[2]};
}

// On false planned_ keeps its old value, so finish() should follow only a plan() that returned
// true.
bool NavAgent::plan(Navigation& nav, float dt) {
  if (!isActiveAndEnabled()) return false;
  SceneObject& o = *object();
  // Moved from outside (not only turned): the agent starts again from where the object is.
  const bool moved = o.poseVersion() != poseWritten_ && Vector3::distance(o.position(), positionWritten_) > 1e-4f;
  if (!placed_ || meshSeen_ != nav.meshVersion() || moved) {
    if (!place(nav, o.position())) return false;
  }
  if (pending_) planPath(nav);
  desired_ = {};
  if (hasPath_) steer(nav, dt);
  else velocity_ = Vector3::moveTowards(velocity_, {}, acceleration * dt);
  // A walking agent turns toward its next corner, not along the velocity it has: a written
  // velocity (root motion) goes where the object faces, so turning along it would never bring
  // round an agent whose path lies behind it. An animation that walks straight ahead follows the
  // path's bends this way.
  facing_ = desired_.sqrMagnitude() > 0 ? desired_ : velocity_;
  if (overridden_) {
    velocity_ = override_;
    overridden_ = false;
  }
  planned_ = meshPosition() + velocity_ * dt;
  return true;
}

// The corridor slides along the mesh towards planned_, so a push across an edge of the mesh leaves
// the agent on it.
void NavAgent::finish(Navigation& nav, float dt) {
  Navigation::Impl& m = nav.impl();
  state_->corridor.movePosition(&planned_.x, m.query, &m.filter);
  writePose(dt);
}

void NavAgent::writePose(float dt) {
  SceneObject& o = *object();
  const float* p = state_->corridor.getPos();
  const Vector3 flat{facing_.x, 0, facing_.z};
  if (dt > 0 && flat.sqrMagnitude() > 1e-6f) {
    const Quaternion facing = Quaternion::lookRotation(flat);
    // Turns by at most angularSpeed * dt: at 120 degrees per second and 0.02 s, 2.4 degrees.
    o.setPositionAndRotation({p[0], p[1] + baseOffset, p[2]}, Quaternion::rotateTowards(o.rotation(), facing, angularSpeed * dt));
  } else if (const Vector3 at{p[0], p[1] + baseOffset, p[2]}; at != o.position()) {
    // A standing agent leaves its object alone: a moved object wakes the physics and the listeners.
    o.setPosition(at);
  }
  // Recorded after the write, so that the next plan() does not take the agent's own move for one
  // from outside.
  poseWritten_ = o.poseVersion();
  positionWritten_ = o.position();
}

}  // namespace gloam
