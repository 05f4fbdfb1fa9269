#pragma once
// Scenes for the input-scheme tests: the movement rig's player standing on a floor, with one
// movement behaviour switched on and the camera under a head object, and direct access to the
// frame's input state.
#include <nlohmann/json.hpp>
#include <optional>

#include "movement_rig.h"
#include "runtime/input/input_system.h"

namespace gloam::test::schemes {

using movement::component;
using nlohmann::json;

// `behaviour` is added to the player object; the camera looks along +z, pitched by `pitch` degrees.
inline json scene(json behaviour, float pitch = 0) {
  json p = movement::player();
  p["components"].push_back(std::move(behaviour));
  json camera = p["children"][0];
  camera["position"] = {0, 0, 0};
  camera["rotation"] = {pitch, 0, 0};
  p["children"] = json::array({{{"name", "Head"}, {"position", {0, 0.6, 0}}, {"children", {camera}}}});
  return {{"objects", {movement::floor(), p}}};
}

inline InputSystem& input(TestWorld& w) { return *w->system<InputSystem>(); }

inline void hold(TestWorld& w, Key key, bool held) { input(w).reportKey(key, held); }

inline void setAxis(TestWorld& w, Axis axis, std::optional<float> value) { input(w).overrideAxis(axis, value); }

}  // namespace gloam::test::schemes
