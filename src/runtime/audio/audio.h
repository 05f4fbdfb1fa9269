#pragma once
// Sounds that need no source of their own.
#include <memory>

#include "runtime/core/math.h"

namespace gloam {

class AudioClip;
class AudioSource;

class Audio {
 public:
  // Plays a clip once, fully 3D at a world point, through a temporary object that removes itself
  // when the clip ends. Returns its source (null without a clip or a world).
  static AudioSource* playClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);
};

}  // namespace gloam
