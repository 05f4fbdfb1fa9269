#include "game/autoplay/Fight.h"

#include <limits>

#include "game/enemies/Enemy.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/Interactions.h"
#include "game/interaction/objAmmo.h"
#include "game/interaction/objItemHands.h"
#include "game/world/Gun.h"
#include "runtime/core/scene_object.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"
#include "runtime/render/camera.h"

namespace gloam {

namespace {

// Fewer cartridges than this, magazine and reserve together, and it goes for more.
constexpr int kLowAmmo = 3;

bool activatesTheGun(const Interactable& item) {
  for (const EventCall& call : item.actionEvent.calls)
    if (call.type == "Gun" && call.method == "Activate") return true;
  return false;
}

// Enemies still waiting count here, though enemyInSight passes over them, so the gun and
// ammunition can be fetched before any of them wakes.
bool anyEnemyAlive(const World& world) {
  for (const Enemy* enemy : world.findComponents<Enemy>())
    if (enemy->isActiveAndEnabled() && enemy->alive) return true;
  return false;
}

// Where the enemy's body is: the middle of its collider.
Vector3 aimPoint(const Enemy& enemy) {
  const SceneObject& o = *enemy.object();
  const Collider* body = o.getComponent<Collider>();
  // The collider's centre is in the object's local space, hence the transform; without a collider
  // the object's own position stands in.
  return body ? o.transformPoint(body->shape().center) : o.position();
}

// The nearest awake enemy that the focus ray would meet from the eye, within its reach.
std::optional<StoryGoal> enemyInSight(const World& world, const Interactions& interactions, Vector3 eye) {
  std::optional<StoryGoal> goal;
  float nearest = std::numeric_limits<float>::max();
  for (const Enemy* enemy : world.findComponents<Enemy>()) {
    if (!enemy->isActiveAndEnabled() || !enemy->alive || enemy->wait) continue;
    const Vector3 at = aimPoint(*enemy);
    const float distance = Vector3::distance(eye, at);
    // The lower bound keeps the division below from dividing by almost zero.
    if (distance > interactions._enemyDistance || distance >= nearest || distance < 1e-3f) continue;
    const auto hit = Physics::raycast(eye, (at - eye) / distance, interactions._enemyDistance, interactions.layerMasks);
    if (!hit || !hit->object || !hit->object->isChildOf(enemy->object())) continue;
    // Set only after the ray has met the enemy, so a hidden one never shuts out one farther off:
    // with a reach of 10, an enemy at 4 behind a wall leaves the one in view at 9 to be chosen.
    nearest = distance;
    goal = StoryGoal{StoryGoal::Kind::Shoot, enemy->object()->name, nullptr, {}, at, nullptr, enemy->object()};
  }
  return goal;
}

// The nearest lying item that passes the test, as a goal to take it.
template <class Test>
std::optional<StoryGoal> nearestLying(const World& world, const SceneObject& player, Test test) {
  std::optional<StoryGoal> goal;
  float nearest = std::numeric_limits<float>::max();
  for (const Interactable* item : world.findComponents<Interactable>()) {
    const SceneObject& o = *item->object();
    // Items under the player's own object are left out, as they are already carried.
    if (!item->isActiveAndEnabled() || item->locked || o.isChildOf(&player) || !test(*item)) continue;
    const float distance = Vector3::distance(player.position(), o.position());
    if (distance >= nearest) continue;
    nearest = distance;
    goal = StoryGoal{StoryGoal::Kind::Use, o.name, nullptr, {}, o.position(), item, nullptr, true};
  }
  return goal;
}

}  // namespace

std::optional<StoryGoal> fightGoal(World& world, const SceneObject& player) {
  const Interactions* interactions = world.findComponent<Interactions>();
  const Camera* camera = player.getComponentInChildren<Camera>();
  const Gun* gun = player.getComponentInChildren<Gun>(true);
  if (!interactions || !camera || !gun || !anyEnemyAlive(world)) return std::nullopt;
  if (!gun->_Active)
    return nearestLying(world, player, [](const Interactable& item) {
      return item.object()->getComponent<objItemHands>() && activatesTheGun(item);
    });
  if (auto shot = enemyInSight(world, *interactions, camera->object()->position())) return shot;
  if (gun->GetAmmo() < kLowAmmo)
    return nearestLying(world, player, [](const Interactable& item) {
      // A box or a dropped pistol that has given its cartridges holds nothing more.
      const objAmmo* ammo = item.object()->getComponent<objAmmo>();
      return ammo && ammo->_AmmunitionAmount > 0;
    });
  return std::nullopt;
}

}  // namespace gloam
