#pragma once
// A small player object as the level content lays it out: capsule, movement controller and the
// switched-off movement behaviours on the object; head, eyes and camera with the damage overlays,
// a screen fader and the reticle; the body with the arm; the interface with its two panels;
// the interaction controller with its watch arm, and two audio sources. Optionally a settings object beside it.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/player/Player.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/world.h"
#include "runtime/xr/screen_fader.h"
#include "support/test_world.h"

namespace gloam::test {

struct PlayerRigOptions {
  // Fields of the settings object; none: the level runs without one.
  std::optional<nlohmann::json> settings;
  nlohmann::json playerFields = nlohmann::json::object();
  nlohmann::json position = {0, 1, 0};
  float eyeHeight = 1.6f;
  float capsuleHeight = 1.8f;
  float heartbeatVolume = 0.5f;
};

inline nlohmann::json component(const char* type, nlohmann::json fields = nlohmann::json::object(),
                                bool enabled = true) {
  return {{"type", type}, {"enabled", enabled}, {"fields", std::move(fields)}};
}

inline nlohmann::json overlay(const char* name) {
  return {{"name", name},
          {"components", {component("Picture", {{"color", {1, 0, 0, 0}}}), component("ImageFade")}}};
}

inline nlohmann::json playerScene(const PlayerRigOptions& o) {
  using nlohmann::json;
  json camera = {{"name", "Camera"},
                 {"tag", "MainCamera"},
                 {"components", {component("Camera"), component("ScreenFader", {{"fadeOnStart", false}})}},
                 {"children",
                  {{{"name", "FXCanvas"},
                    {"components", {component("Canvas")}},
                    {"children", {overlay("Damage1"), overlay("Damage2"), overlay("Damage3")}}},
                   {{"name", "Reticle"},
                    {"position", {0, 0, 2}},
                    {"components", {component("Reticle")}},
                    {"children",
                     {{{"name", "Sprite"}, {"components", {component("SpriteRenderer"), component("ReticleSprite")}}}}}}}}};
  json eyes = {{"name", "Eyes"},
               {"position", {0, o.eyeHeight, 0}},
               {"components", {component("Animator")}},
               {"children", {camera}}};
  json body = {{"name", "Body"},
               {"components", {component("Animator")}},
               {"children", {{{"name", "Shoulder"}, {"children", {{{"name", "Arm"}, {"components", {component("Animator")}}}}}}}}};
  json interface = {{"name", "Interface"},
                    {"children", {{{"name", "TouchControls"}, {"active", false}}, {{"name", "VRMenu"}, {"active", false}}}}};
  json playerFields = o.playerFields;
  playerFields["_Voice"] = "Player/Voice";
  playerFields["_Heartbeat"] = "Player/Heartbeat";
  json player = {
      {"name", "Player"},
      {"tag", "Playr"},
      {"position", o.position},
      {"components",
       {component("CharacterController", {{"height", o.capsuleHeight}}), component("RBCharacterController"),
        component("ControllerMovement", json::object(), false), component("TouchMovement", json::object(), false),
        component("VRMovement", json::object(), false), component("OculusMovement", json::object(), false),
        component("Player", playerFields)}},
      {"children",
       {{{"name", "Head"}, {"children", {eyes}}},
        body,
        interface,
        {{"name", "Interaction"}, {"components", {component("Interactions")}}},
        {{"name", "WatchArm"}, {"children", {{{"name", "WatchSlot"}}}}},
        {{"name", "Voice"}, {"components", {component("AudioSource", {{"playOnAwake", false}})}}},
        {{"name", "Heartbeat"},
         {"components",
          {component("AudioSource", {{"playOnAwake", false}, {"loop", true}, {"volume", o.heartbeatVolume}})}}}}}};
  json objects = json::array();
  if (o.settings)
    objects.push_back({{"name", "Settings"}, {"tag", "Settings"}, {"components", {component("Settings", *o.settings)}}});
  objects.push_back(player);
  return {{"objects", objects}};
}

// A clip of silence long enough to keep a source playing through a test.
inline std::shared_ptr<AudioClip> silence(float seconds = 30) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "silence";
  clip->sampleRate = 8000;
  clip->samples.assign(static_cast<std::size_t>(seconds * 8000), 0);
  return clip;
}

// Loads the rig and returns its player, with sounds for the voice and the heartbeat.
inline Player& loadPlayer(TestWorld& w, const PlayerRigOptions& o = {}) {
  w.load(playerScene(o));
  Player* player = w->find("Player")->getComponent<Player>();
  auto clip = silence();
  player->DeathSound = player->HitSound1 = player->HitSound2 = player->HitSound3 = clip;
  if (player->_Heartbeat) player->_Heartbeat->clip = clip;
  // The player keeps the view black until a level's start-up opens it; the rig has no level.
  for (ScreenFader* fader : player->_ScreenFades) fader->cutTo(false);
  return *player;
}

}  // namespace gloam::test
