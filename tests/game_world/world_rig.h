#pragma once
// Small scenes for the world objects' tests: objects given inline, their components by type, and
// a recorder that notes the game time at which a sound starts.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/audio/audio_source.h"
#include "runtime/core/world.h"
#include "support/test_world.h"

namespace gloam::test::world {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

inline json component(const char* type, json fields = json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

inline json object(const std::string& name, json components, json more = json::object()) {
  json o = {{"name", name}, {"components", std::move(components)}};
  for (auto it = more.begin(); it != more.end(); ++it) o[it.key()] = it.value();
  return o;
}

inline json source(json clip, bool playOnAwake = false, bool loop = false) {
  return component("AudioSource", {{"clip", clip}, {"playOnAwake", playOnAwake}, {"loop", loop}});
}

// Steps the world frame by frame and records the game time of every frame in which the source
// starts playing its clip, or a clip once, after having been silent, or starts its clip again.
inline std::vector<double> starts(TestWorld& w, const AudioSource& s, double untilSeconds) {
  std::vector<double> at;
  bool was = s.isPlaying();
  while (Time::time() < untilSeconds) {
    const float before = s.time();
    w.frames(1);
    const bool now = s.isPlaying();
    // A new play rewinds the clip, which tells two plays in a row apart; a loop rewinds itself.
    if (now && (!was || (!s.loop && s.time() < before))) at.push_back(Time::time());
    was = now;
  }
  return at;
}

}  // namespace gloam::test::world
