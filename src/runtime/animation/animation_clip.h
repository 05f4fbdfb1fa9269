#pragma once
// Keyframed position, rotation and scale tracks on objects below the animated one, linearly
// interpolated, with events that call behaviour methods by name at set times. Step keys are two
// keys at one time, so the sampler needs no other interpolation.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/field_types.h"
#include "runtime/core/math.h"

namespace gloam {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
};

template <class V>
struct Keyframe {
  float time = 0;
  V value;
};

struct ClipTrack {
  // Child path from the animated object ("" is the object itself, the root).
  std::string path;
  std::vector<Keyframe<Vector3>> position;
  std::vector<Keyframe<Quaternion>> rotation;
  std::vector<Keyframe<Vector3>> scale;
  // Overwrites the channels this track animates; the others keep their value.
  void sample(float time, Pose& pose) const;
};

struct ClipEvent {
  float time = 0;
  std::string method;
  EventArg argument;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  // A glTF clip of a skinned figure: the track whose movement along the ground is the clip's root
  // motion, the translation of the highest node from the skin's root joint up to the file's root
  // (the armature) that the clip moves; -1 for none.
  int figureRootTrack = -1;
  // Sorted by time.
  std::vector<ClipEvent> events;

  // The index of the root track ("" path), or -1.
  int rootTrack() const;
  // Clip-local time of a playback time that runs on past the end.
  float localTime(float playbackTime, bool looping) const;
  // Calls, on every behaviour of the receiver that registered the method, each event whose time
  // lies in (from, to] of playback time (looping clips pass their events once per lap).
  void fireEvents(float from, float to, bool looping, SceneObject& receiver) const;

  // JSON: {"length", "loop", "tracks": [{"path", "position": [[t,x,y,z]..], "rotation":
  // [[t,ex,ey,ez]..] (Euler degrees), "scale": [[t,x,y,z]..]}], "events": [{"time", "method",
  // "argument"}]}; throws ContentError naming the file and the fault.
  static std::shared_ptr<AnimationClip> load(const std::filesystem::path& file);
  // A clip by the kind of its file: a JSON clip, or one animation of a glTF file (.gltf, .glb)
  // named by the content path's part after '#' ("animations/door.gltf#Open"; without one, the
  // file's first animation). file is the content path's file on disk. Throws ContentError.
  static std::shared_ptr<AnimationClip> loadContent(const std::filesystem::path& file, const std::string& contentPath);
};

}  // namespace gloam
