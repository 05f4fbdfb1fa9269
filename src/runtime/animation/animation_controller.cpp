/*
 * Turns the JSON of a controller into an AnimationController whose transitions refer to states and
 * parameters by list index rather than by name. A reader fills the parameters first, then the
 * states, then the default state and the transitions, because each name is resolved by searching
 * the lists filled so far. Clips are loaded while their states are read and are shared by states
 * that name the same content path. A fault found on the way throws a ContentError with the file
 * and the place in the JSON, so no partly filled controller reaches the caller.
 */
#include "runtime/animation/animation_controller.h"

#include <map>

#include <nlohmann/json.hpp>

#include "runtime/animation/animation_clip.h"
#include "runtime/content/assets.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"

namespace gloam {
namespace {

using nlohmann::json;

class ControllerReader {
 public:
  ControllerReader(const std::filesystem::path& file, const std::string& contentPath) : file_(file.string()) {
    // The content root: the file's path less its content path.
    std::filesystem::path root = file;
    const std::filesystem::path relative(contentPath);
    // Drops one trailing part of the file's path for each part of the content path:
    // "data/anim/door.json" with "anim/door.json" loses two and leaves "data".
    for (auto it = relative.begin(); it != relative.end(); ++it) root = root.parent_path();
    // An empty content path would leave the file itself as the root, so the file's folder serves
    // instead.
    root_ = contentPath.empty() ? file.parent_path() : root;
  }

  [[noreturn]] void fail(const std::string& where, const std::string& fault) const { throw ContentError(file_, where, fault); }

  void read(const json& doc, AnimationController& c) {
    if (!doc.is_object()) fail("", "expected a controller object");
    for (const auto& [key, value] : doc.items())
      if (key != "parameters" && key != "defaultState" && key != "states" && key != "transitions") fail(key, "unknown controller field");
    readParameters(doc.value("parameters", json::object()), c);
    const json& states = doc.contains("states") ? doc["states"] : json();
    if (!states.is_array() || states.empty()) fail("states", "expected a list of at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) c.states.push_back(readState(states[i], "states[" + std::to_string(i) + "]"));
    // state() returns the first match, so a second state of the same name could never be reached
    // by name.
    for (std::size_t i = 0; i < c.states.size(); ++i)
      for (std::size_t k = 0; k < i; ++k)
        if (c.states[i].name == c.states[k].name) fail("states[" + std::to_string(i) + "]", "a second state named \"" + c.states[i].name + "\"");
    // Left out, the default stays at index 0, which exists because an empty list of states was
    // refused above.
    if (doc.contains("defaultState")) c.defaultState = stateIndex(c, doc["defaultState"], "defaultState");
    const json transitions = doc.value("transitions", json::array());
    if (!transitions.is_array()) fail("transitions", "expected a list");
    for (std::size_t i = 0; i < transitions.size(); ++i)
      c.transitions.push_back(readTransition(c, transitions[i], "transitions[" + std::to_string(i) + "]"));
  }

 private:
  // Name and default are pushed together, so one index serves both lists, and the Animator's bools
  // too.
  void readParameters(const json& j, AnimationController& c) const {
    if (!j.is_object()) fail("parameters", "expected {\"name\": default bool}");
    for (const auto& [name, value] : j.items()) {
      if (!value.is_boolean()) fail("parameters." + name, "expected the parameter's default, true or false");
      c.parameters.push_back(name);
      c.defaults.push_back(value.get<bool>());
    }
  }

  ControllerState readState(const json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) fail(where, "expected a state with a \"name\"");
    ControllerState s;
    s.name = j["name"].get<std::string>();
    if (!j.contains("clip") || !j["clip"].is_string()) fail(where + ".clip", "expected the content path of a clip");
    s.clip = clip(j["clip"].get<std::string>(), where + ".clip");
    // The clip's own loop flag holds unless the state has a "loop" field, so it must be set before
    // the fields are walked.
    s.loop = s.clip->loop;
    for (const auto& [key, value] : j.items()) {
      if (key == "speed") {
        if (!value.is_number()) fail(where + ".speed", "expected a number");
        s.speed = value.get<float>();
      } else if (key == "loop") {
        if (!value.is_boolean()) fail(where + ".loop", "expected true or false");
        s.loop = value.get<bool>();
      } else if (key != "name" && key != "clip") {
        fail(where + "." + key, "unknown state field");
      }
    }
    return s;
  }

  ControllerTransition readTransition(const AnimationController& c, const json& j, const std::string& where) const {
    if (!j.is_object() || !j.contains("to")) fail(where, "expected a transition with \"to\"");
    ControllerTransition t;
    t.to = stateIndex(c, j["to"], where + ".to");
    if (j.contains("from")) t.from = stateIndex(c, j["from"], where + ".from");
    for (const auto& [key, value] : j.items()) {
      const std::string at = where + "." + key;
      if (key == "duration" || key == "exitTime") {
        // Negative values are refused because an exitTime below 0 is the mark for no exit time at
        // all.
        if (!value.is_number() || value.get<float>() < 0) fail(at, "expected a number of at least 0");
        (key == "duration" ? t.duration : t.exitTime) = value.get<float>();
      } else if (key == "when") {
        if (!value.is_object()) fail(at, "expected {\"parameter\": bool}");
        for (const auto& [name, wanted] : value.items()) {
          // Resolved to an index once here, so that the Animator compares bools each frame without
          // looking up names.
          const int p = c.parameter(name);
          if (p < 0) fail(at + "." + name, "no parameter of this name");
          if (!wanted.is_boolean()) fail(at + "." + name, "expected true or false");
          t.conditions.push_back({p, wanted.get<bool>()});
        }
      } else if (key != "from" && key != "to") {
        fail(at, "unknown transition field");
      }
    }
    // With neither, the transition would be ready on every frame its source plays. An empty "when"
    // counts as none, while an exitTime of 0 is accepted and means at once.
    if (t.conditions.empty() && t.exitTime < 0) fail(where, "a transition needs a \"when\" or an \"exitTime\"");
    return t;
  }

  int stateIndex(const AnimationController& c, const json& j, const std::string& where) const {
    if (!j.is_string()) fail(where, "expected a state name");
    const int s = c.state(j.get<std::string>());
    if (s < 0) fail(where, "no state named \"" + j.get<std::string>() + "\"");
    return s;
  }

  std::shared_ptr<AnimationClip> clip(const std::string& contentPath, const std::string& where) {
    for (const auto& part : std::filesystem::path(contentPath))
      if (part == "..") fail(where, "clip path leaves the content folder");
    // Keyed by the whole content path, so "door.gltf#Open" and "door.gltf#Close" take separate
    // slots, while two states naming the same one share a clip. The cache lasts for one load.
    auto& slot = clips_[contentPath];
    if (slot) return slot;
    const std::filesystem::path file = root_ / contentFilePath(contentPath);
    if (!std::filesystem::exists(file)) fail(where, "no clip file \"" + contentFilePath(contentPath) + "\"");
    slot = AnimationClip::loadContent(file, contentPath);
    return slot;
  }

  std::string file_;
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
};

}  // namespace

int AnimationController::state(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimationController::parameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i] == parameterName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimationController> AnimationController::load(const std::filesystem::path& file, const std::string& contentPath) {
  auto controller = std::make_shared<AnimationController>();
  controller->name = file.stem().string();
  ControllerReader reader(file, contentPath);
  reader.read(ContentLibrary::readJson(file, file.string()), *controller);
  return controller;
}

// Nothing reads the constant; its initialiser runs the registration during static initialisation.
[[maybe_unused]] static const bool registeredControllerLoader =
    AssetLoaders::add<AnimationController>(&AnimationController::load);

}  // namespace gloam
