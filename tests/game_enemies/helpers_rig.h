#pragma once
// Scenes for the enemy helpers: a walking figure in its container, a figure with a head and a
// trigger volume around it, and a stand-in for the player that a test moves about.
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/world.h"
#include "support/test_world.h"

namespace gloam::test::helpers {

using nlohmann::json;

inline json component(const char* type, json fields = json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// A walker two levels down: the container, the figure with the walker, and its body.
inline json walker(json position, json target, float speed = 2) {
  return {{"name", "Group"},
          {"children",
           {{{"name", "Walker"},
             {"position", std::move(position)},
             {"components",
              {component("Animator", {{"controller", "animations/Walker.json"}}),
               component("EnemyWalker", {{"targetTrans", "Target"}, {"walkSpeed", speed}})}},
             {"children", {{{"name", "Body"}}}}}}}};
}

inline json point(const std::string& name, json position) {
  return {{"name", name}, {"position", std::move(position)}};
}

// A kinematic sphere tagged as the player, so that it enters and leaves trigger volumes.
inline json player(json position) {
  return {{"name", "Player"},
          {"tag", "Playr"},
          {"position", std::move(position)},
          {"components",
           {component("PhysicsBody", {{"isKinematic", true}}), component("SphereCollider", {{"radius", 0.3}})}}};
}

// A figure whose head sits 1.6 above its feet, looking along +z, inside a trigger box of 4 x 4.
inline json zombie(json headFields = json::object()) {
  return {{"name", "Zombie"},
          {"components",
           {component("BoxCollider", {{"isTrigger", true}, {"size", {4, 2, 4}}, {"center", {0, 1, 0}}}),
            component("Zombie_LookAtPlayer")}},
          {"children",
           {{{"name", "Torso"},
             {"position", {0, 1.2, 0}},
             {"children",
              {{{"name", "Head"},
                {"position", {0, 0.4, 0}},
                {"components", {component("ZombieAnimated_Head", std::move(headFields))}}}}}}}}};
}

}  // namespace gloam::test::helpers
