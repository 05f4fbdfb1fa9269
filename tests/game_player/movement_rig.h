#pragma once
// Scenes for the movement tests: a player whose pivot is the centre of its capsule (as the level
// content places it), with the movement controller, the pusher, the footsteps and a camera; boxes
// for floors, crates and platforms.
#include <string>

#include <nlohmann/json.hpp>

#include "game/player/Footsteps.h"
#include "game/player/PushRigidbodys.h"
#include "game/player/RBCharacterController.h"
#include "runtime/core/world.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/physics_body.h"
#include "support/test_world.h"

namespace gloam::test::movement {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
// The capsule is 2 high; its pivot rests one skin width above standing height on a floor at y = 0.
constexpr float kStandY = 1.08f;

inline json component(const char* type, json fields = json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

inline json player(json position = {0, kStandY, 0}, json cameraEuler = {0, 0, 0}) {
  json clips = {{"_Footsteps", "Player"}, {"footStepClip1", "sounds/footstep_1.wav"},
                {"footStepClip2", "sounds/footstep_2.wav"}, {"footStepClip3", "sounds/footstep_3.wav"},
                {"footStepClip4", "sounds/footstep_4.wav"}};
  return {{"name", "Player"},
          {"tag", "Playr"},
          {"layer", "Player"},
          {"position", std::move(position)},
          {"components",
           {component("CharacterController", {{"height", 2}, {"radius", 0.5}}),
            component("RBCharacterController", {{"Ground", 1}}), component("PushRigidbodys"),
            component("AudioSource", {{"playOnAwake", false}}), component("Footsteps", std::move(clips))}},
          {"children",
           {{{"name", "Camera"},
             {"tag", "MainCamera"},
             {"position", {0, 0.6, 0}},
             {"rotation", std::move(cameraEuler)},
             {"components", {component("Camera")}}}}}};
}

inline json box(const std::string& name, json center, json size, json more = json::array()) {
  json components = json::array({component("BoxCollider", {{"size", std::move(size)}})});
  for (json& c : more) components.push_back(std::move(c));
  return {{"name", name}, {"position", std::move(center)}, {"components", std::move(components)}};
}

// A floor whose top is at y = 0. Not static: no navigation mesh is built for these scenes.
inline json floor(json center = {0, -0.5, 0}, json size = {200, 1, 200}) {
  return box("Floor", std::move(center), std::move(size));
}

struct Rig {
  SceneObject* object;
  RBCharacterController* movement;
  CharacterController* capsule;
  Footsteps* footsteps;
};

inline Rig rig(TestWorld& w) {
  SceneObject* o = w->find("Player");
  return {o, o->getComponent<RBCharacterController>(), o->getComponent<CharacterController>(),
          o->getComponent<Footsteps>()};
}

inline Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace gloam::test::movement
