#pragma once
// A level as the interactables expect it: the game manager, the "Objects" container, a player
// tagged "Playr" with an inventory and a hand, and interactable objects built from content, with
// the project's icon template. The inventory and the hand here are simple keepers of item names,
// so that the lock rules can be checked without the glides of the real ones.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/interaction/Interactable.h"
#include "game/interaction/ItemKeeper.h"
#include "game/story/Management.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/clip_player.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/world.h"
#include "support/test_world.h"

namespace gloam::test {

class NameKeeper : public ItemKeeper {
 public:
  Kind kind = Kind::Inventory;
  std::vector<std::string> items;
  std::vector<std::string> used;
  std::vector<std::string> presented;

  Kind keeperKind() const override { return kind; }
  bool CheckForItemName(const std::string& name) override {
    return std::find(items.begin(), items.end(), name) != items.end();
  }
  void GrabItem(const std::string& name) override { presented.push_back(name); }
  void ExitGrabItem() override { presented.clear(); }
  void UseItem(const std::string& name, bool useUp) override {
    used.push_back(name);
    if (useUp) items.erase(std::find(items.begin(), items.end(), name));
  }
};

inline nlohmann::json part(const char* type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// A box of 1 x 1 x 1 with an interactable; its fields and further components are the caller's.
inline nlohmann::json interactableObject(const std::string& name, nlohmann::json fields,
                                         nlohmann::json extra = nlohmann::json::array(),
                                         nlohmann::json position = {0, 0.5, 2}) {
  nlohmann::json components = {part("BoxCollider"), part("MeshRenderer", {{"primitive", "Box"}}),
                               part("Interactable", std::move(fields))};
  for (auto& c : extra) components.push_back(c);
  return {{"name", name}, {"position", position}, {"components", components}};
}

struct LevelOptions {
  bool objects = true;
  bool management = true;
  nlohmann::json interactables = nlohmann::json::array();
};

struct Level {
  NameKeeper* inventory = nullptr;
  NameKeeper* hand = nullptr;
  Management* management = nullptr;
  SceneObject* player = nullptr;
};

inline Level loadLevel(TestWorld& w, const LevelOptions& o) {
  nlohmann::json objects = nlohmann::json::array();
  if (o.management)
    objects.push_back({{"name", "Management"}, {"tag", "Management"}, {"components", {part("Management")}}});
  if (o.objects) objects.push_back({{"name", "Objects"}, {"tag", "Objects"}});
  objects.push_back({{"name", "Player"},
                     {"tag", "Playr"},
                     {"position", {0, 1, -3}},
                     {"components", {part("CharacterController", {{"height", 1.8}, {"radius", 0.35}})}},
                     {"children", {{{"name", "Inventory"}}, {{"name", "Hand"}}}}});
  for (const auto& i : o.interactables) objects.push_back(i);
  // The keepers join after loading: the interactables look for them before their first frame.
  w.load({{"objects", objects}});
  Level level;
  level.player = w->find("Player");
  level.inventory = level.player->findChild("Inventory")->addComponent<NameKeeper>();
  level.hand = level.player->findChild("Hand")->addComponent<NameKeeper>();
  level.hand->kind = ItemKeeper::Kind::Hand;
  if (SceneObject* m = w->find("Management")) level.management = m->getComponent<Management>();
  return level;
}

inline std::shared_ptr<AudioClip> sound(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 8000;
  clip->samples.assign(static_cast<std::size_t>(seconds * 8000), 0);
  return clip;
}

inline std::shared_ptr<AnimationClip> motion(const char* name, float seconds = 5) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  return clip;
}

}  // namespace gloam::test
