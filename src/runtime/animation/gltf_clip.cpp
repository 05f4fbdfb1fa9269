#include "runtime/animation/gltf_clip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/animation/animation_clip.h"
#include "runtime/content/gltf_file.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {
namespace {

// A sampler's keys as read: times and, per key, `width` floats of value.
struct RawKeys {
  std::vector<float> times;
  // Linear and step keys hold width floats per time. Cubic-spline input holds three such groups
  // per time, so its size is times.size() * 3 * width.
  std::vector<float> values;
  int width = 0;

  // Reads width floats from value, which must not point into this object's own values: the insert
  // may reallocate them.
  void append(float time, const float* value) {
    times.push_back(time);
    values.insert(values.end(), value, value + width);
  }
};

// Cubic-spline segments become linear keys this close together (and at least this many a segment).
constexpr float kSplineKeysPerSecond = 60;
// A segment of 0.02 s would get ceil(1.2) = 2 keys at the rate above; this floor raises it to 4 so
// that a short curve keeps some shape.
constexpr int kMinSplineKeys = 4;

// Holding a value until the next key is two keys at the next key's time, the old value and then
// the new: the linear sampler then steps.
RawKeys stepped(const RawKeys& in) {
  // Keys A at 0 s and B at 1 s become A at 0, A at 1 and B at 1, so n keys turn into 2n - 1. The
  // result holds equal times on purpose, which is why samplerKeys checks for increasing times
  // before it calls this.
  RawKeys out{{}, {}, in.width};
  const auto w = static_cast<std::size_t>(in.width);
  for (std::size_t k = 0; k < in.times.size(); ++k) {
    // The first key has no earlier value to hold.
    if (k > 0) out.append(in.times[k], &in.values[(k - 1) * w]);
    out.append(in.times[k], &in.values[k * w]);
  }
  return out;
}

// Samples the Hermite segments of cubic-spline keys (each an in-tangent, a value and an
// out-tangent) into linear keys.
RawKeys sampledSpline(const RawKeys& in) {
  RawKeys out{{}, {}, in.width};
  const auto w = static_cast<std::size_t>(in.width);
  // Finds one of a key's three groups: 0 is the in-tangent, 1 the value, 2 the out-tangent. For a
  // rotation (w = 4) the value of key 2 starts at float (2 * 3 + 1) * 4 = 28.
  auto part = [&](std::size_t key, std::size_t which) { return &in.values[(key * 3 + which) * w]; };
  std::vector<float> value(w);
  // Needs at least one key, or the subtraction wraps round; samplerKeys rejects empty times first.
  const std::size_t last = in.times.size() - 1;
  for (std::size_t k = 0; k < last; ++k) {
    const float span = in.times[k + 1] - in.times[k];
    // A 0.5 s segment gets 30 steps, which puts its keys 1/60 s apart.
    const int steps = std::max(kMinSplineKeys, static_cast<int>(std::ceil(span * kSplineKeysPerSecond)));
    const float *from = part(k, 1), *leave = part(k, 2), *arrive = part(k + 1, 0), *to = part(k + 1, 1);
    // Stops short of u = 1, because the segment's end is written as the start of the next one or
    // by the append after the loops. Including it would give two keys at the same time.
    for (int s = 0; s < steps; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(steps);
      const float u2 = u * u, u3 = u2 * u;
      // glTF tangents are per second, so they are scaled by the segment's span to fit u, which
      // runs from 0 to 1. Rotations are blended component by component and lose their unit length
      // here; readChannel normalises them when it converts the keys.
      for (std::size_t i = 0; i < w; ++i)
        value[i] = (2 * u3 - 3 * u2 + 1) * from[i] + (u3 - 2 * u2 + u) * span * leave[i] + (-2 * u3 + 3 * u2) * to[i] +
                   (u3 - u2) * span * arrive[i];
      out.append(in.times[k] + u * span, value.data());
    }
  }
  // Also supplies the only key when the spline has just one, as the loop above then does not run.
  out.append(in.times[last], part(last, 1));
  return out;
}

// How many straight keys the cubic-spline keys at these times become, as sampledSpline makes them;
// counted in doubles, as hostile times make it any size.
double splineKeyCount(const std::vector<float>& times) {
  double count = 1;
  for (std::size_t k = 0; k + 1 < times.size(); ++k)
    count += std::max<double>(kMinSplineKeys, std::ceil((static_cast<double>(times[k + 1]) - times[k]) * kSplineKeysPerSecond));
  return count;
}

// Calls convert with a pointer to the width floats of each key. The change of handedness and the
// normalising happen in that callback, so the steps before it work on plain glTF values.
template <class V, class Convert>
std::vector<Keyframe<V>> toKeys(const RawKeys& raw, Convert convert) {
  std::vector<Keyframe<V>> keys;
  keys.reserve(raw.times.size());
  for (std::size_t k = 0; k < raw.times.size(); ++k)
    keys.push_back({raw.times[k], convert(&raw.values[k * static_cast<std::size_t>(raw.width)])});
  return keys;
}

// Builds the places that error messages name, such as animations[2].
std::string indexed(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

class GltfClipReader {
 public:
  GltfClipReader(const tinygltf::Model& model, std::string file) : model_(model), file_(std::move(file)) {
    findParents();
    findFigureRoot();
  }

  std::shared_ptr<AnimationClip> read(const std::string& animationName, const std::string& fallbackName) {
    keys_ = 0;
    const std::size_t index = animationIndex(animationName);
    const tinygltf::Animation& animation = model_.animations[index];
    const std::string where = indexed("animations", index);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = animation.name.empty() ? fallbackName : animation.name;
    clip->loop = loops(animation, where);
    std::map<int, std::size_t> trackOfNode;
    int rootRank = -1;
    for (std::size_t c = 0; c < animation.channels.size(); ++c)
      readChannel(animation, c, where, *clip, trackOfNode, rootRank);
    return clip;
  }

 private:
  [[noreturn]] void fail(const std::string& where, const std::string& fault) const { throw ContentError(file_, where, fault); }

  void findParents() {
    // -1 marks a node without a parent, which is where nodePath stops climbing.
    parents_.assign(model_.nodes.size(), -1);
    for (std::size_t n = 0; n < model_.nodes.size(); ++n)
      for (int child : model_.nodes[n].children) {
        // Checked before the child is used as an index into parents_ below.
        if (child < 0 || static_cast<std::size_t>(child) >= model_.nodes.size()) fail(indexed("nodes", n) + ".children", "no node " + std::to_string(child));
        parents_[static_cast<std::size_t>(child)] = static_cast<int>(n);
      }
  }

  // The nodes that may carry a figure's root motion: the first skin's root joint (its skeleton
  // node, or else its first joint that hangs from no other joint of the skin) and every node above
  // it, up to the file's root (the armature's node, as Blender exports it).
  void findFigureRoot() {
    if (model_.skins.empty()) return;
    const tinygltf::Skin& skin = model_.skins.front();
    int joint = -1;
    if (skin.skeleton >= 0 && std::find(skin.joints.begin(), skin.joints.end(), skin.skeleton) != skin.joints.end()) joint = skin.skeleton;
    for (std::size_t i = 0; joint < 0 && i < skin.joints.size(); ++i) {
      const int j = skin.joints[i];
      const int parent = j >= 0 && static_cast<std::size_t>(j) < parents_.size() ? parents_[static_cast<std::size_t>(j)] : -1;
      if (std::find(skin.joints.begin(), skin.joints.end(), parent) == skin.joints.end()) joint = j;
    }
    for (int n = joint; n >= 0 && static_cast<std::size_t>(n) < parents_.size() && rootChain_.size() <= parents_.size();
         n = parents_[static_cast<std::size_t>(n)])
      rootChain_.push_back(n);
  }

  // A translated node of the root chain, the highest one carrying the figure's root motion.
  void noteFigureRoot(int node, const ClipTrack& track, AnimationClip& clip, int& rank) const {
    const auto at = std::find(rootChain_.begin(), rootChain_.end(), node);
    if (at == rootChain_.end() || static_cast<int>(at - rootChain_.begin()) <= rank) return;
    rank = static_cast<int>(at - rootChain_.begin());
    clip.figureRootTrack = static_cast<int>(&track - clip.tracks.data());
  }

  // An empty name picks the first animation, and so does a name shared by several pick the first
  // of them. The names gathered on the way serve only the error message.
  std::size_t animationIndex(const std::string& name) const {
    if (model_.animations.empty()) fail("animations", "the file has no animations");
    if (name.empty()) return 0;
    std::string names;
    for (std::size_t i = 0; i < model_.animations.size(); ++i) {
      if (model_.animations[i].name == name) return i;
      names += (names.empty() ? "\"" : ", \"") + model_.animations[i].name + "\"";
    }
    fail("animations", "no animation named \"" + name + "\" (the file has " + names + ")");
  }

  // Blender's custom properties have no booleans before 3.5: its exporter writes 0 or 1.
  bool loops(const tinygltf::Animation& animation, const std::string& where) const {
    if (!animation.extras.IsObject() || !animation.extras.Has("loop")) return false;
    const tinygltf::Value& loop = animation.extras.Get("loop");
    if (loop.IsInt() && (loop.Get<int>() == 0 || loop.Get<int>() == 1)) return loop.Get<int>() == 1;
    if (!loop.IsBool()) fail(where + ".extras.loop", "expected true or false (or 1 or 0)");
    return loop.Get<bool>();
  }

  void readChannel(const tinygltf::Animation& animation, std::size_t c, const std::string& animationWhere, AnimationClip& clip,
                   std::map<int, std::size_t>& trackOfNode, int& rootRank) {
    const tinygltf::AnimationChannel& channel = animation.channels[c];
    const std::string where = animationWhere + indexed(".channels", c);
    const std::string& target = channel.target_path;
    if (target == "weights") return;  // morph targets: the runtime has none to drive
    if (target != "translation" && target != "rotation" && target != "scale")
      fail(where + ".target.path", "expected translation, rotation, scale or weights, not \"" + target + "\"");
    if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= animation.samplers.size())
      fail(where + ".sampler", "no sampler " + std::to_string(channel.sampler));
    const auto samplerIndex = static_cast<std::size_t>(channel.sampler);
    const RawKeys keys = samplerKeys(animation.samplers[samplerIndex], target == "rotation" ? 4 : 3,
                                     animationWhere + indexed(".samplers", samplerIndex));
    ClipTrack& track = trackFor(channel.target_node, where + ".target.node", clip, trackOfNode);
    if (target == "translation") noteFigureRoot(channel.target_node, track, clip, rootRank);
    // glTF is right-handed (+z towards the viewer), the game left-handed (+z forward). Mirroring z,
    // as the mesh import does, keeps the picture: a translation's z flips, and a rotation turns
    // the other way about the mirrored axis, so its quaternion (x, y, z, w) becomes (-x, -y, z, w).
    // Scale is unchanged by the mirror.
    if (target == "translation")
      track.position = toKeys<Vector3>(keys, [](const float* v) { return Vector3(v[0], v[1], -v[2]); });
    else if (target == "rotation")
      track.rotation = toKeys<Quaternion>(keys, [](const float* v) { return Quaternion(-v[0], -v[1], v[2], v[3]).normalized(); });
    else
      track.scale = toKeys<Vector3>(keys, [](const float* v) { return Vector3(v[0], v[1], v[2]); });
    clip.length = std::max(clip.length, keys.times.back());
  }

  RawKeys samplerKeys(const tinygltf::AnimationSampler& sampler, int width, const std::string& where) {
    RawKeys raw{floats(sampler.input, 1, where + ".input"), floats(sampler.output, width, where + ".output"), width};
    const std::size_t count = raw.times.size();
    const std::string times = indexed("accessors", static_cast<std::size_t>(sampler.input));
    if (count == 0) fail(times, "a sampler's key times are empty");
    for (std::size_t k = 0; k < count; ++k) {
      if (!std::isfinite(raw.times[k])) fail(times, "a key time is not a finite number");
      if (k > 0 && !(raw.times[k] > raw.times[k - 1])) fail(times, "key times must increase");
    }
    const std::size_t perKey = raw.values.size() / static_cast<std::size_t>(width);
    if (sampler.interpolation == "CUBICSPLINE") {
      if (perKey != count * 3) fail(where + ".output", "expected an in-tangent, a value and an out-tangent for each key time");
      spend(splineKeyCount(raw.times), where);
      return sampledSpline(raw);
    }
    if (sampler.interpolation != "LINEAR" && sampler.interpolation != "STEP")
      fail(where + ".interpolation", "expected LINEAR, STEP or CUBICSPLINE, not \"" + sampler.interpolation + "\"");
    if (perKey != count) fail(where + ".output", "expected one value for each key time");
    const bool step = sampler.interpolation == "STEP";
    spend(step ? 2.0 * static_cast<double>(count) - 1 : static_cast<double>(count), where);
    return step ? stepped(raw) : raw;
  }

  // Counts a sampler's keys against the clip's cap before they are made.
  void spend(double keys, const std::string& where) {
    if (keys > static_cast<double>(caps::kClipKeys - keys_))
      fail(where, "the clip would hold more than " + std::to_string(caps::kClipKeys) + " keys" +
                      " (a cubic spline becomes " + std::to_string(static_cast<int>(kSplineKeysPerSecond)) + " keys a second)");
    keys_ += static_cast<std::size_t>(keys);
  }

  // The first channel on a node creates its track, and later ones fill in the same track. Tracks
  // therefore stand in the order in which channels first name their nodes.
  ClipTrack& trackFor(int node, const std::string& where, AnimationClip& clip, std::map<int, std::size_t>& trackOfNode) const {
    auto found = trackOfNode.find(node);
    if (found != trackOfNode.end()) return clip.tracks[found->second];
    ClipTrack track;
    track.path = nodePath(node, where);
    // Taken before the push, when the size equals the index that the new track will get.
    trackOfNode[node] = clip.tracks.size();
    clip.tracks.push_back(std::move(track));
    return clip.tracks.back();
  }

  // Climbs from the node to its root and puts each name in front: Hinge, then Door/Hinge.
  std::string nodePath(int node, const std::string& where) const {
    if (node < 0 || static_cast<std::size_t>(node) >= model_.nodes.size()) fail(where, "no node " + std::to_string(node));
    std::string path;
    std::size_t depth = 0;
    for (int n = node; n >= 0; n = parents_[static_cast<std::size_t>(n)]) {
      // A climb that takes more steps than there are nodes has met one twice; without this limit a
      // cycle would loop for ever.
      if (++depth > model_.nodes.size()) fail("nodes", "the node tree has a cycle");
      const std::string& name = model_.nodes[static_cast<std::size_t>(n)].name;
      // An unnamed root would also leave the path empty, and PoseRig takes an empty path to mean
      // the playing object itself.
      if (name.empty()) fail(indexed("nodes", static_cast<std::size_t>(n)), "an animated node, or one above it, has no name to find its object by");
      if (name.find('/') != std::string::npos)
        fail(indexed("nodes", static_cast<std::size_t>(n)), "the name \"" + name + "\" holds a '/', which child paths cannot tell apart");
      path = path.empty() ? name : name + "/" + path;
    }
    return path;
  }

  // An accessor's elements of `width` components as floats, after checking it lies in its buffer.
  std::vector<float> floats(int index, int width, const std::string& where) const {
    if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) fail(where, "no accessor " + std::to_string(index));
    const gltf::Elements e = gltf::elements(model_, index, file_);
    const std::string at = gltf::accessorPlace(index);
    if (e.components != width)
      fail(at, width == 1 ? "expected one scalar per key" : "expected " + std::to_string(width) + " components per key");
    if (e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT &&
        !(model_.accessors[static_cast<std::size_t>(index)].normalized && gltf::normalizable(e.componentType)))
      fail(at, "expected floats or normalised integers");
    const auto w = static_cast<std::size_t>(width);
    std::vector<float> out(e.count * w);
    for (std::size_t k = 0; k < e.count; ++k)
      for (std::size_t i = 0; i < w; ++i) out[k * w + i] = gltf::componentAsFloat(e.at(k) + i * e.componentSize, e.componentType);
    return out;
  }

  const tinygltf::Model& model_;
  std::string file_;
  std::vector<int> parents_;
  std::vector<int> rootChain_;
  std::size_t keys_ = 0;
};

}  // namespace

std::shared_ptr<AnimationClip> readGltfClip(const tinygltf::Model& model, const std::filesystem::path& file,
                                            const std::string& animation) {
  return GltfClipReader(model, file.string()).read(animation, file.stem().string());
}

std::shared_ptr<AnimationClip> loadGltfClip(const std::filesystem::path& file, const std::string& animation) {
  return readGltfClip(gltf::load(file), file, animation);
}

}  // namespace gloam
