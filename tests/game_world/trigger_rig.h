#pragma once
// A floor, the game manager and the real player template, with the trigger objects of a test:
// each an Eventer with its sensors and events, as level content places them.
#include <string>

#include <nlohmann/json.hpp>

#include "game/player/Player.h"
#include "game/story/Management.h"
#include "support/test_world.h"

namespace gloam::test {

inline nlohmann::json triggerPart(const char* type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// A trigger object: a volume (with its collision sensor unless told otherwise) and the parts given.
inline nlohmann::json triggerObject(const std::string& name, nlohmann::json position, nlohmann::json parts,
                                    bool collisionSensor = true, nlohmann::json children = nlohmann::json::array()) {
  nlohmann::json components = {triggerPart("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 2}}})};
  for (auto& p : parts) components.push_back(p);
  if (collisionSensor) components.push_back(triggerPart("EventerCollision"));
  return {{"name", name}, {"layer", "Ignore Raycast"}, {"position", position}, {"components", components}, {"children", children}};
}

inline nlohmann::json triggerLevel(nlohmann::json extra, int stage = -1, nlohmann::json playerAt = {0, 0.98, -6}) {
  nlohmann::json objects = {
      {{"name", "Management"}, {"tag", "Management"},
       {"components", {triggerPart("Management", {{"Stage", stage}}), triggerPart("Stages")}}},
      {{"name", "Floor"}, {"static", true}, {"position", {0, -0.5, 0}},
       {"components", {triggerPart("BoxCollider", {{"size", {60, 1, 60}}})}}},
      {{"name", "Objects"}, {"tag", "Objects"}},
      {{"name", "Player"}, {"template", "templates/Player"}, {"position", playerAt}}};
  for (auto& e : extra) objects.push_back(e);
  return {{"objects", objects}};
}

struct TriggerRun {
  explicit TriggerRun(const nlohmann::json& level) {
    t.load(level);
    t.frames(2);
    player = t->findWithTag("Playr");
  }
  // Puts the player somewhere and lets the physics notice.
  void walkTo(Vector3 p, int frames = 3) {
    player->setPosition(p);
    t.frames(frames);
  }
  void seconds(float s) { t.frames(static_cast<int>(s * 60 + 0.5f)); }
  // A top-level object by name, switched on or off (finding by name sees active objects only).
  SceneObject* root(const std::string& name) {
    for (const auto& r : t->roots())
      if (r->name == name) return r.get();
    return nullptr;
  }
  bool on(const std::string& name) {
    SceneObject* o = root(name);
    return o && o->activeSelf();
  }
  TestWorld t;
  SceneObject* player = nullptr;
};

}  // namespace gloam::test
