#pragma once
// The objects that a set of clips animates below one root, with their rest poses and two
// layers of sampled poses that a cross-fade blends. Only channels some clip animates are written.
#include <vector>

#include "runtime/animation/animation_clip.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace gloam {

// Playback from just before the start lets events at a clip's very start fire on its first frame.
inline constexpr float kJustBefore = 1e-6f;

class PoseRig {
 public:
  void clear();
  // Binds the clip's tracks to objects under root (missing paths are skipped); returns its mapping.
  int addClip(SceneObject& root, const AnimationClip& clip);
  // Sets a layer to the rest pose and samples a clip into it at a clip-local time. In place, the
  // clip's figure root keeps to where it starts along the ground, as root motion moves the object.
  void sample(int layer, int mapping, const AnimationClip& clip, float localTime, bool inPlace = false);
  // Writes layer 0 blended towards layer 1 by weight; the root object is left alone if asked.
  void write(float weight, bool skipRoot);
  // The object that a clip's track animates, or null.
  SceneObject* target(int mapping, int track) const;
  // How far an object below the root moves along the root's ground (its x and z, in the root's
  // space) when its local position goes from `from` to `to`.
  Vector3 groundMove(const SceneObject& moved, Vector3 from, Vector3 to) const;

 private:
  struct Bone {
    Ref<SceneObject> target;
    bool isRoot = false;
    bool position = false, rotation = false, scale = false;
    Pose rest;
    Pose layer[2];
  };
  int boneFor(SceneObject& root, const ClipTrack& track);

  std::vector<Bone> bones_;
  std::vector<std::vector<int>> mappings_;
  Ref<SceneObject> root_;
};

}  // namespace gloam
