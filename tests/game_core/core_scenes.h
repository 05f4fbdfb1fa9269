#pragma once
// Small level scenes for the game-core tests: a settings object, the game manager with its stage
// director, a player with the objects the core reads, and sound objects.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_world.h"

namespace gloam {
class AudioClip;
class AudioSource;
class Management;
class Player;
class Settings;
class Stages;
}  // namespace gloam

namespace gloam::test {

using nlohmann::json;

json settingsObject(const json& fields = json::object());
json managementObject(int stage, bool loadable = true);
// "Player" tagged "Playr": Player, Interactions (InputMode -1, so every initialiser shows),
// Body/Head/Eyes/Camera (tagged "MainCamera", with a screen fader that starts open).
json playerObject();
json soundObject(const std::string& name, float volume);
json sceneOf(std::initializer_list<json> objects);

// Serves these scenes by name (any other name is an empty scene) and loads the first one given.
void useScenes(TestWorld& w, const std::map<std::string, json>& scenes, const std::string& first);

Settings* settingsIn(TestWorld& w);
Management* managementIn(TestWorld& w);
Stages* stagesIn(TestWorld& w);
Player* playerIn(TestWorld& w);
AudioSource* sourceOf(TestWorld& w, const std::string& name);
int inputModeIn(TestWorld& w);

// A looping clip, long enough to play through any test.
std::shared_ptr<AudioClip> longClip();

// Stage scripts "Stage500" .. "Stage519" for the tests: each writes "Stage<n> ran" and saves.
void registerProbeStages();

// Runs frames until the scaled game time since the call reaches the given seconds.
void runFor(TestWorld& w, double seconds);

}  // namespace gloam::test
