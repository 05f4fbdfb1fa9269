#pragma once
// Plays a footstep each time the player has covered a set distance, never the same clip twice in
// a row, at a random volume.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class AudioSource;
class CharacterController;

class Footsteps : public Behaviour {
 public:
  float minVolume = 0.5f;
  float maxVolume = 1;
  std::shared_ptr<AudioClip> footStepClip1;
  std::shared_ptr<AudioClip> footStepClip2;
  std::shared_ptr<AudioClip> footStepClip3;
  std::shared_ptr<AudioClip> footStepClip4;
  Ref<AudioSource> _Footsteps;
  float stepCycleProgress = 0;
  Ref<CharacterController> _CC;
  float distanceBetweenSteps = 1.4f;
  int _LastStepIndex = 0;

  // Also bound to animation events by level content.
  void AdvanceStepCycle(float increment);

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  void PlayFootStep();
  const std::shared_ptr<AudioClip>& clip(int number) const;
};

}  // namespace gloam
