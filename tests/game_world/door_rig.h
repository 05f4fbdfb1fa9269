#pragma once
// A hinged door as the level content builds it: the hinge object carries the interactable, the door
// behaviour, an audio source, a kinematic body and the doorway's trigger volume; its child is the
// panel. Beside it the game manager, the "Objects" container and a player capsule tagged "Playr".
#include <string>

#include <nlohmann/json.hpp>

#include "game/world/objDoor.h"
#include "runtime/core/world.h"
#include "support/test_world.h"

namespace gloam::test {

inline nlohmann::json doorPart(const char* type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

struct DoorOptions {
  std::string name = "Door";
  nlohmann::json position = {0, 0, 0};
  float yaw = 0;
  nlohmann::json door = nlohmann::json::object();
  nlohmann::json interactable = nlohmann::json::object();
  bool handleClip = false;
};

inline nlohmann::json hingedDoor(const DoorOptions& o) {
  nlohmann::json panel = {{"name", "Panel"},
                          {"position", {0.45, 1, 0}},
                          {"scale", {0.9, 2, 0.05}},
                          {"components", {doorPart("BoxCollider"), doorPart("MeshRenderer", {{"primitive", "Box"}})}}};
  nlohmann::json components = {
      doorPart("PhysicsBody", {{"isKinematic", true}}),
      doorPart("BoxCollider", {{"isTrigger", true}, {"center", {0.45, 1, 0}}, {"size", {0.9, 2, 0.8}}}),
      doorPart("AudioSource", {{"playOnAwake", false}}),
      doorPart("Interactable", o.interactable),
      doorPart("objDoor", o.door)};
  if (o.handleClip) components.push_back(doorPart("ClipPlayer", {{"clip", "animations/Lift_Cycle.json"}, {"playAutomatically", false}}));
  return {{"name", o.name}, {"position", o.position}, {"rotation", {0, o.yaw, 0}}, {"components", components}, {"children", {panel}}};
}

inline nlohmann::json doorLevel(nlohmann::json doors, nlohmann::json playerPosition) {
  nlohmann::json objects = {
      {{"name", "Management"}, {"tag", "Management"}, {"components", {doorPart("Management")}}},
      {{"name", "Objects"}, {"tag", "Objects"}},
      {{"name", "Player"},
       {"tag", "Playr"},
       {"position", playerPosition},
       {"components", {doorPart("CharacterController", {{"height", 1.8}, {"radius", 0.3}})}}}};
  for (auto& d : doors) objects.push_back(d);
  return {{"objects", objects}};
}

inline objDoor& doorNamed(TestWorld& w, const std::string& name) { return *w->find(name)->getComponent<objDoor>(); }

inline float doorYaw(const objDoor& d) { return d.object()->localEulerAngles().y; }

}  // namespace gloam::test
