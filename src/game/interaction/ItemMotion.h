#pragma once
// The glide and the fade that held and stored items share: a glide moves an item's local pose to
// a target over a fixed time, counted in physics steps; a fade walks an alpha toward a target.
#include <functional>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/sequence.h"

namespace gloam {

struct LocalPose {
  Vector3 position;
  Vector3 euler;
  // Left alone when the glide does not scale.
  Vector3 scale = Vector3::one();
};

// Moves the object from its current local pose to the target by equal fractions of inTime, the
// rotation as a linear interpolation between the two orientations; then sets the target exactly
// and clears busy. The time grows by the physics step each frame, as the items always did.
Sequence glideLocalPose(Ref<SceneObject> object, LocalPose target, bool withScale, float inTime, bool& busy);

// Moves the alpha that read() gives toward target: each frame by the growing fraction t, which
// gains frame time / duration; ends within 0.01 of the target (then writing it exactly when
// snapToTarget) or when t reaches 1. fading is set while it runs.
Sequence fadeAlpha(float target, float duration, bool snapToTarget, bool& fading, std::function<float()> read,
                   std::function<void(float)> write);

}  // namespace gloam
