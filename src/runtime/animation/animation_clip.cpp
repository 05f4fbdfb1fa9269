/*
 * Loads keyframed clips and answers what playback asks of them: the pose at a time, the clip-local
 * time of a running clock, and the events passed in a step. JSON goes through ClipReader, which
 * throws at the first fault, so a clip that load returns has its key times in order, as the binary
 * search in sampleKeys needs. The glTF files go to their own loader, chosen by extension. Callers
 * wrap or clamp time with localTime before sampling, but hand fireEvents the unwrapped playback
 * time.
 */
#include "runtime/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "runtime/animation/gltf_clip.h"
#include "runtime/content/assets.h"
#include "runtime/content/library.h"
#include "runtime/content/registry.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/content_error.h"

namespace gloam {
namespace {

// Needs a non-empty list sorted by time. Finds the first key later than time and blends from the
// key before it: with keys at 1 and 3, time 1.5 gives a factor of 0.25. Outside the keys the first
// or last value holds. Of two keys at the same time, the later one in the list applies from that
// moment on, which makes the step.
template <class V, class Lerp>
V sampleKeys(const std::vector<Keyframe<V>>& keys, float time, Lerp lerp) {
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<V>& k) { return t < k.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const Keyframe<V>& a = *(after - 1);
  const float span = after->time - a.time;
  return lerp(a.value, after->value, span > 0 ? (time - a.time) / span : 1.0f);
}

// Reads a clip file, naming the JSON path of every fault.
class ClipReader {
 public:
  explicit ClipReader(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void fail(const std::string& where, const std::string& fault) const { throw ContentError(file_, where, fault); }

  float number(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_number()) fail(where, "expected a number");
    return j.get<float>();
  }

  // Reads the three numbers of a key as a vector and lets convert turn them into the channel's
  // type, so rotations written as Euler angles are stored as quaternions.
  template <class V, class Convert>
  std::vector<Keyframe<V>> keys(const nlohmann::json& list, const std::string& where, Convert convert) const {
    if (!list.is_array()) fail(where, "expected a list of [time, x, y, z] keys");
    std::vector<Keyframe<V>> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      const nlohmann::json& k = list[i];
      if (!k.is_array() || k.size() != 4) fail(at, "expected [time, x, y, z]");
      Keyframe<V> key{number(k[0], at), convert(Vector3(number(k[1], at), number(k[2], at), number(k[3], at)))};
      // Equal times pass, since a step is written as two keys at one time; a decreasing time would
      // break the binary search in sampleKeys.
      if (!out.empty() && key.time < out.back().time) fail(at, "key times must not decrease");
      out.push_back(key);
    }
    return out;
  }

  ClipTrack track(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected a track object");
    ClipTrack t;
    if (j.contains("path")) {
      if (!j["path"].is_string()) fail(where + ".path", "expected a child path");
      t.path = j["path"].get<std::string>();
    }
    auto same = [](Vector3 v) { return v; };
    if (j.contains("position")) t.position = keys<Vector3>(j["position"], where + ".position", same);
    if (j.contains("rotation")) t.rotation = keys<Quaternion>(j["rotation"], where + ".rotation", [](Vector3 e) { return Quaternion::euler(e); });
    if (j.contains("scale")) t.scale = keys<Vector3>(j["scale"], where + ".scale", same);
    // Fails on unknown names, so that a misspelt channel is reported instead of leaving the object
    // unanimated.
    for (const auto& [name, value] : j.items())
      if (name != "path" && name != "position" && name != "rotation" && name != "scale") fail(where + "." + name, "unknown track field");
    return t;
  }

  ClipEvent event(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_object() || !j.contains("time") || !j.contains("method") || !j["method"].is_string())
      fail(where, "expected {\"time\": seconds, \"method\": name, \"argument\": optional}");
    ClipEvent e{number(j["time"], where + ".time"), j["method"].get<std::string>(), {}};
    if (j.contains("argument")) e.argument = argument(j["argument"], where + ".argument");
    return e;
  }

  EventArg argument(const nlohmann::json& j, const std::string& where) const {
    EventArg a;
    // The integer test comes before the general number test, which integers pass too. An integer
    // fills both numeric members: 3 sets i to 3 and f to 3.0.
    if (j.is_boolean()) a.kind = EventArg::Kind::Bool, a.b = j.get<bool>();
    else if (j.is_number_integer()) a.kind = EventArg::Kind::Int, a.i = j.get<int>(), a.f = static_cast<float>(a.i);
    else if (j.is_number()) a.kind = EventArg::Kind::Float, a.f = j.get<float>();
    else if (j.is_string()) a.kind = EventArg::Kind::String, a.s = j.get<std::string>();
    else fail(where, "expected a bool, number or string");
    return a;
  }

 private:
  std::string file_;
};

// The last key of a channel is its latest because the keys are sorted; a track without keys gives
// 0.
float lastKeyTime(const ClipTrack& t) {
  float end = 0;
  if (!t.position.empty()) end = std::max(end, t.position.back().time);
  if (!t.rotation.empty()) end = std::max(end, t.rotation.back().time);
  if (!t.scale.empty()) end = std::max(end, t.scale.back().time);
  return end;
}

// Looks the method up by name in each behaviour's registered type, so one event can reach several
// behaviours; disabled ones and those without the method are passed over silently.
void callOnBehaviours(SceneObject& receiver, const ClipEvent& event) {
  for (const auto& component : receiver.components()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    const TypeInfo* info = Registry::instance().typeOf(*behaviour);
    if (const MethodInfo* method = info ? info->method(event.method) : nullptr) method->invoke(*behaviour, {&event.argument, 1});
  }
}

}  // namespace

void ClipTrack::sample(float time, Pose& pose) const {
  if (!position.empty()) pose.position = sampleKeys(position, time, Vector3::lerpUnclamped);
  if (!rotation.empty()) pose.rotation = sampleKeys(rotation, time, Quaternion::slerp);
  if (!scale.empty()) pose.scale = sampleKeys(scale, time, Vector3::lerpUnclamped);
}

int AnimationClip::rootTrack() const {
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].path.empty()) return static_cast<int>(i);
  return -1;
}

// With a length of 2, playback time 5 becomes 1 when looping and 2 when not. fmod keeps the sign
// of its input, so a looping time of -0.5 is shifted up to 1.5. A looping time of exactly 2 gives
// 0, the start of the next lap.
float AnimationClip::localTime(float playbackTime, bool looping) const {
  if (length <= 0) return 0;
  if (!looping) return mathf::clamp(playbackTime, 0.0f, length);
  const float t = std::fmod(playbackTime, length);
  return t < 0 ? t + length : t;
}

void AnimationClip::fireEvents(float from, float to, bool looping, SceneObject& receiver) const {
  // Time that stands still or runs backwards fires nothing.
  if (events.empty() || to <= from) return;
  if (!looping || length <= 0) {
    for (const ClipEvent& e : events)
      if (e.time > from && e.time <= to) callOnBehaviours(receiver, e);
    return;
  }
  // Starts at the lap that holds from and shifts the events by each lap's start. With length 2 and
  // a step from 1.5 to 4.5, the laps start at 0, 2 and 4, so an event at 0.5 fires twice, for 2.5
  // and 4.5.
  for (float lap = std::floor(from / length) * length; lap <= to; lap += length)
    for (const ClipEvent& e : events)
      if (lap + e.time > from && lap + e.time <= to) callOnBehaviours(receiver, e);
}

std::shared_ptr<AnimationClip> AnimationClip::load(const std::filesystem::path& file) {
  const nlohmann::json doc = ContentLibrary::readJson(file, file.string());
  const ClipReader reader(file.string());
  if (!doc.is_object()) reader.fail("", "expected a clip object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = file.stem().string();
  for (const auto& [name, value] : doc.items()) {
    if (name == "loop") {
      if (!value.is_boolean()) reader.fail("loop", "expected true or false");
      clip->loop = value.get<bool>();
    } else if (name == "length") {
      clip->length = reader.number(value, "length");
      if (clip->length < 0) reader.fail("length", "must not be negative");
    } else if (name == "tracks" && value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) clip->tracks.push_back(reader.track(value[i], "tracks[" + std::to_string(i) + "]"));
    } else if (name == "events" && value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) clip->events.push_back(reader.event(value[i], "events[" + std::to_string(i) + "]"));
    } else {
      reader.fail(name, name == "tracks" || name == "events" ? "expected a list" : "unknown clip field");
    }
  }
  // Without a given length the clip ends at its latest key; event times do not extend it. A
  // written length is kept, even 0.
  if (!doc.contains("length"))
    for (const ClipTrack& t : clip->tracks) clip->length = std::max(clip->length, lastKeyTime(t));
  // The sort is stable, so events at the same time fire in the order of the file.
  std::stable_sort(clip->events.begin(), clip->events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::loadContent(const std::filesystem::path& file, const std::string& contentPath) {
  const std::string animation = contentPartName(contentPath);
  const std::string extension = file.extension().string();
  if (extension == ".gltf" || extension == ".glb") return loadGltfClip(file, animation);
  if (contentPath.find('#') != std::string::npos)
    throw ContentError(file.string(), "", "a JSON clip holds one clip; \"#" + animation + "\" names nothing in it");
  return load(file);
}

// The bool exists for its initialiser, which registers the loader during static initialisation.
[[maybe_unused]] static const bool registeredClipLoader = AssetLoaders::add<AnimationClip>(&AnimationClip::loadContent);

}  // namespace gloam
