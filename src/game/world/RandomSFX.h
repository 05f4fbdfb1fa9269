#pragma once
// Plays one of six noises once at random intervals, each interval counted from the end of the
// previous noise.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class AudioSource;

class RandomSFX : public Behaviour {
 public:
  std::shared_ptr<AudioClip> _SFX1;
  std::shared_ptr<AudioClip> _SFX2;
  std::shared_ptr<AudioClip> _SFX3;
  std::shared_ptr<AudioClip> _SFX4;
  std::shared_ptr<AudioClip> _SFX5;
  std::shared_ptr<AudioClip> _SFX6;
  int minSec = 20;
  int maxSec = 60;

 protected:
  void onStart() override;

 private:
  Sequence Noises();
  const std::shared_ptr<AudioClip>& clip(int number) const;

  Ref<AudioSource> source_;
};

}  // namespace gloam
