#pragma once
// A level around the project's player template: the game manager, the "Objects" container, a
// floor and a wall, the player at the origin looking along +z from eye height, and the caller's
// objects. Developer mode, unless the caller adds a settings object.
#include <string>

#include <nlohmann/json.hpp>

#include "game/interaction/Hand.h"
#include "game/interaction/Interactions.h"
#include "game/interaction/Inventory.h"
#include "game/player/Player.h"
#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "support/test_world.h"

namespace gloam::test {

// The template's pivot is the capsule centre, one skin width above the floor at y 0.
constexpr float kPlayerY = 0.98f;
// Eye height of the template's camera; the focus ray starts on its near plane.
constexpr float kEyeY = kPlayerY + 0.7f;
constexpr float kNearClip = 0.05f;

inline nlohmann::json with(const char* type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

inline nlohmann::json iconTemplate() { return {{"template", "templates/InteractionIcon"}}; }

// A 1 x 1 x 1 block whose near face lies `distance` ahead of the focus ray's start, at eye height.
inline nlohmann::json blockAhead(const std::string& name, float distance, nlohmann::json components) {
  components.push_back(with("BoxCollider"));
  components.push_back(with("MeshRenderer", {{"primitive", "Box"}}));
  return {{"name", name}, {"position", {0, kEyeY, kNearClip + distance + 0.5f}}, {"components", components}};
}

// A small item lying on the floor, taken into the inventory.
inline nlohmann::json inventoryItem(const std::string& name, nlohmann::json position, nlohmann::json scale = {0.3, 0.1, 0.1},
                                    nlohmann::json itemFields = nlohmann::json::object()) {
  return {{"name", name},
          {"position", position},
          {"scale", scale},
          {"components",
           {with("BoxCollider"), with("MeshRenderer", {{"primitive", "Box"}}), with("Interactable", {{"_IconTemplate", iconTemplate()}}),
            with("objItemInventory", itemFields)}}};
}

// An item carried in the hand, lying on the floor.
inline nlohmann::json handItem(const std::string& name, nlohmann::json position, nlohmann::json itemFields = nlohmann::json::object()) {
  return {{"name", name},
          {"position", position},
          {"scale", {0.2, 0.2, 0.2}},
          {"components",
           {with("BoxCollider"), with("MeshRenderer", {{"primitive", "Box"}}), with("PhysicsBody", {{"mass", 1}}),
            with("Interactable", {{"_IconTemplate", iconTemplate()}}), with("objItemHands", itemFields)}}};
}

struct PlayerLevel {
  Player* player = nullptr;
  Interactions* interactions = nullptr;
  Hand* hand = nullptr;
  Inventory* inventory = nullptr;
  Camera* camera = nullptr;
};

inline PlayerLevel loadPlayerLevel(TestWorld& w, nlohmann::json objects, int stage = -1) {
  nlohmann::json all = {
      {{"name", "Management"}, {"tag", "Management"}, {"components", {with("Management", {{"Stage", stage}}), with("Stages")}}},
      {{"name", "Objects"}, {"tag", "Objects"}},
      {{"name", "Floor"},
       {"static", true},
       {"position", {0, -0.25, 0}},
       {"scale", {40, 0.5, 40}},
       {"components", {with("BoxCollider"), with("MeshRenderer", {{"primitive", "Box"}})}}},
      {{"name", "Player"}, {"template", "templates/Player"}, {"position", {0, kPlayerY, 0}}}};
  for (auto& o : objects) all.push_back(o);
  w.load({{"objects", all}});
  PlayerLevel level;
  level.player = w->findWithTag("Playr")->getComponent<Player>();
  level.interactions = level.player->object()->getComponentInChildren<Interactions>(true);
  level.hand = level.player->object()->getComponentInChildren<Hand>(true);
  level.inventory = level.player->object()->getComponentInChildren<Inventory>(true);
  level.camera = Camera::main();
  return level;
}

}  // namespace gloam::test
