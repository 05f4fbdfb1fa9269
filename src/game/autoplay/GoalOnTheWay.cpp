#include "game/autoplay/GoalOnTheWay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/interaction/Interactable.h"
#include "game/world/objDoor.h"
#include "game/world/objDrawer.h"
#include "runtime/core/scene_object.h"
#include "runtime/physics/box_collider.h"

namespace gloam {

namespace {

// Doors behind doors behind doors: enough rounds of looking again for any level.
constexpr int kRounds = 8;
// The path counts as passing a door's doorway when it crosses the panel's line at a height
// between a little below the panel's foot and its top.
constexpr float kBelowFoot = 0.6f;
// An open door's free edge is passed this far out: the player's half width and a little more, and
// then as far again to be round it.
constexpr float kBodyClearance = 0.45f;
constexpr float kRoundTheEdge = 0.2f;
// A doorway held shut covers the doorway and this much on either side of the door.
constexpr float kDoorwayMargin = 0.15f;

// A door's leaf seen from above: its two ends, and its foot and top.
struct Panel {
  Vector3 a, b;
  float foot = 0, top = 0;
  Vector3 centre() const { return (a + b) * 0.5f + Vector3(0, (top - foot) * 0.5f, 0); }
};

// The door's panel: its first solid box collider (the leaf that swings), in the world.
std::optional<Panel> panelOf(const objDoor& door) {
  for (const BoxCollider* box : door.object()->getComponentsInChildren<BoxCollider>()) {
    if (box->isTrigger) continue;
    const SceneObject& o = *box->object();
    const Vector3 half = box->size * 0.5f;
    Panel p;
    p.a = o.transformPoint(box->center - Vector3(half.x, half.y, 0));
    p.b = o.transformPoint(box->center + Vector3(half.x, -half.y, 0));
    p.foot = std::min(p.a.y, p.b.y);
    p.top = o.transformPoint(box->center + Vector3(0, half.y, 0)).y;
    p.a.y = p.b.y = p.foot;
    return p;
  }
  return std::nullopt;
}

float cross2(Vector3 u, Vector3 v) { return u.x * v.z - u.z * v.x; }

// Where along p-q (0..1) the segment crosses a-b seen from above, if it does.
std::optional<float> crossing(Vector3 p, Vector3 q, Vector3 a, Vector3 b) {
  const Vector3 r = q - p, s = b - a;
  const float denominator = cross2(r, s);
  if (std::fabs(denominator) < 1e-6f) return std::nullopt;
  const float t = cross2(a - p, s) / denominator;
  const float u = cross2(a - p, r) / denominator;
  if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
  return t;
}

Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }

bool passes(const Panel& panel, Vector3 p, Vector3 q) {
  const auto t = crossing(p, q, panel.a, panel.b);
  if (!t) return false;
  const float y = p.y + (q.y - p.y) * *t;
  return y >= panel.foot - kBelowFoot && y <= panel.top;
}

struct Blocking {
  const objDoor* door = nullptr;
  const Interactable* lock = nullptr;
  Panel panel;
};

// The first closed door along the path, other than the goal's own; each door's panel is found once.
std::optional<Blocking> firstClosedDoor(const World& world, const NavPath& path, const Interactable* goal) {
  std::vector<Blocking> closed;
  for (const objDoor* door : world.findComponents<objDoor>()) {
    const Interactable* lock = door->object()->getComponent<Interactable>();
    if (!door->isActiveAndEnabled() || door->doorStatus != 0 || !lock || lock == goal || lock->interactOnCollision) continue;
    if (const auto panel = panelOf(*door)) closed.push_back({door, lock, *panel});
  }
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    for (const Blocking& door : closed)
      if (passes(door.panel, path.corners[i - 1], path.corners[i])) return door;
  return std::nullopt;
}

NavBox doorway(const Panel& panel) {
  const Vector3 centre = (panel.a + panel.b) * 0.5f;
  const Vector3 half(std::fabs(panel.b.x - panel.a.x) * 0.5f + kDoorwayMargin, 1,
                     std::fabs(panel.b.z - panel.a.z) * 0.5f + kDoorwayMargin);
  return {centre, half};
}

// The closed drawer an item lies in: on its slide (the drawer's first child), which carries it
// out when it opens.
const objDrawer* closedDrawerHolding(const World& world, const SceneObject& item) {
  for (const objDrawer* drawer : world.findComponents<objDrawer>())
    if (!drawer->_State && drawer->object()->childCount() > 0 && item.isChildOf(drawer->object()->child(0))) return drawer;
  return nullptr;
}

StoryGoal useGoal(const Interactable& use, Vector3 place) {
  return StoryGoal{StoryGoal::Kind::Use, use.object()->name, nullptr, {}, place, &use};
}

// An item in a closed drawer is taken once the drawer is open (its key fetched first, if it is
// locked to one); one it cannot open now stays the goal, out of reach for now.
StoryGoal outOfDrawers(const World& world, StoryGoal goal, int stage) {
  for (int round = 0; round < kRounds && goal.kind == StoryGoal::Kind::Use && goal.interactable; ++round) {
    const objDrawer* drawer = closedDrawerHolding(world, *goal.interactable->object());
    const Interactable* lock = drawer ? drawer->object()->getComponent<Interactable>() : nullptr;
    const Interactable* use = lock && lock != goal.interactable ? whatToUse(world, *lock, stage) : nullptr;
    if (!use) break;
    goal = useGoal(*use, use->object()->position());
  }
  return goal;
}

}  // namespace

Vector3 pastOpenDoors(const World& world, Vector3 from, Vector3 toward) {
  for (const objDoor* door : world.findComponents<objDoor>()) {
    if (!door->isActiveAndEnabled() || door->doorStatus == 0) continue;
    auto panel = panelOf(*door);
    if (!panel) continue;
    // The hinge is the end nearer the door's own position; the leaf swings about it.
    if (groundDistance(panel->a, door->object()->position()) > groundDistance(panel->b, door->object()->position()))
      std::swap(panel->a, panel->b);
    const Vector3 along = flat(panel->b - panel->a);
    const float length = along.magnitude();
    if (length < 1e-3f) continue;
    const Vector3 out = along / length;
    Panel reach = *panel;
    reach.b = panel->b + out * kBodyClearance;
    if (passes(reach, from, toward)) return panel->b + out * (kBodyClearance + kRoundTheEdge) + Vector3(0, from.y - panel->b.y, 0);
  }
  return toward;
}

StoryGoal goalOnTheWay(World& world, Vector3 from, StoryGoal goal, NavPath& path, std::vector<NavBox>& avoid) {
  avoid.clear();
  Navigation* nav = Navigation::current();
  if (!nav) return goal;
  const int stage = currentStage(world);
  for (int round = 0;; ++round) {
    goal = outOfDrawers(world, goal, stage);
    nav->findPath(from, goal.place, path, avoid);
    const auto door = round < kRounds ? firstClosedDoor(world, path, goal.interactable) : std::nullopt;
    if (!door) return goal;
    const Interactable* use = whatToUse(world, *door->lock, stage);
    if (!use) {
      avoid.push_back(doorway(door->panel));
      continue;
    }
    goal = useGoal(*use, use == door->lock ? door->panel.centre() : use->object()->position());
  }
}

}  // namespace gloam
