/*
 * Binds clip tracks to scene objects once, then poses those objects each frame in two steps.
 * Adding a clip yields a mapping from its tracks to shared bones; sampling through that mapping
 * fills one of two layers, and writing blends the layers onto the objects. Clips must be added
 * before they are sampled, and sampling must come before writing.
 */
#include "runtime/animation/pose_rig.h"

namespace gloam {

// Mapping indices handed out earlier are void after this, so clips must be added again before
// sampling.
void PoseRig::clear() {
  bones_.clear();
  mappings_.clear();
  root_ = nullptr;
}

int PoseRig::boneFor(SceneObject& root, const ClipTrack& track) {
  SceneObject* target = track.path.empty() ? &root : root.findChild(track.path);
  if (!target) return -1;
  // Clips that reach the same object share its bone, so its rest pose is taken once, at the first
  // binding.
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].target.get() == target) return static_cast<int>(i);
  Bone bone;
  bone.target = target;
  bone.isRoot = target == &root;
  bone.rest = {target->localPosition(), target->localRotation(), target->localScale()};
  bones_.push_back(bone);
  return static_cast<int>(bones_.size()) - 1;
}

int PoseRig::addClip(SceneObject& root, const AnimationClip& clip) {
  root_ = &root;
  std::vector<int> mapping;
  for (const ClipTrack& track : clip.tracks) {
    const int b = boneFor(root, track);
    // A missing object still takes a slot (-1), which keeps mapping indices in step with track
    // indices.
    mapping.push_back(b);
    if (b < 0) continue;
    Bone& bone = bones_[static_cast<std::size_t>(b)];
    // Flags gather over all added clips, so a clip lacking a channel that another animates writes
    // its rest value there.
    bone.position |= !track.position.empty();
    bone.rotation |= !track.rotation.empty();
    bone.scale |= !track.scale.empty();
  }
  mappings_.push_back(std::move(mapping));
  return static_cast<int>(mappings_.size()) - 1;
}

void PoseRig::sample(int layer, int mapping, const AnimationClip& clip, float localTime, bool inPlace) {
  for (Bone& bone : bones_) bone.layer[layer] = bone.rest;
  const std::vector<int>& map = mappings_[static_cast<std::size_t>(mapping)];
  for (std::size_t t = 0; t < map.size(); ++t)
    if (map[t] >= 0) clip.tracks[t].sample(localTime, bones_[static_cast<std::size_t>(map[t])].layer[layer]);
  SceneObject* joint = inPlace && clip.figureRootTrack >= 0 ? target(mapping, clip.figureRootTrack) : nullptr;
  if (!joint || !root_) return;
  // Back by its move along the ground since the clip's start, through the root's space and out.
  Vector3& at = bones_[static_cast<std::size_t>(map[static_cast<std::size_t>(clip.figureRootTrack)])].layer[layer].position;
  const Vector3 start = clip.tracks[static_cast<std::size_t>(clip.figureRootTrack)].position.front().value;
  const SceneObject* parent = joint->parent();
  // Only the ground move is removed. With identity transforms, start (0, 1, 0) and sample (0.2,
  // 1.1, 3) give (0, 1.1, 0), keeping the rise.
  const Vector3 inRoot = root_->inverseTransformPoint(parent->transformPoint(at)) - groundMove(*joint, start, at);
  at = parent->inverseTransformPoint(root_->transformPoint(inRoot));
}

SceneObject* PoseRig::target(int mapping, int track) const {
  const int bone = mappings_[static_cast<std::size_t>(mapping)][static_cast<std::size_t>(track)];
  return bone < 0 ? nullptr : bones_[static_cast<std::size_t>(bone)].target.get();
}

Vector3 PoseRig::groundMove(const SceneObject& moved, Vector3 from, Vector3 to) const {
  const SceneObject* parent = moved.parent();
  if (!parent || !root_) return Vector3::zero();
  // Converting both points, then subtracting, cancels the parent's offset but keeps its rotation
  // and scale.
  const Vector3 move = root_->inverseTransformPoint(parent->transformPoint(to)) - root_->inverseTransformPoint(parent->transformPoint(from));
  return {move.x, 0, move.z};
}

void PoseRig::write(float weight, bool skipRoot) {
  for (const Bone& bone : bones_) {
    SceneObject* target = bone.target.get();
    if (!target || (skipRoot && bone.isRoot)) continue;
    const Pose& a = bone.layer[0];
    const Pose& b = bone.layer[1];
    // At weight 0 layer 1 is not used, so it may hold an old pose.
    const bool blend = weight > 0;
    if (bone.position) target->setLocalPosition(blend ? Vector3::lerp(a.position, b.position, weight) : a.position);
    if (bone.rotation) target->setLocalRotation(blend ? Quaternion::slerp(a.rotation, b.rotation, weight) : a.rotation);
    if (bone.scale) target->setLocalScale(blend ? Vector3::lerp(a.scale, b.scale, weight) : a.scale);
  }
}

}  // namespace gloam
