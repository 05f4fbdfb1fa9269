/*
 * Turns distance travelled into footstep sounds: each frame adds speed times frame time to a
 * running total, and when the total passes the step distance it is cleared and one of four clips
 * is played. Increments from outside callers go into the same total.
 */
#include "game/player/Footsteps.h"

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/physics/character_controller.h"

namespace gloam {

void Footsteps::onCreate() {
  if (!_CC) _CC = getComponent<CharacterController>();
}

// Any velocity counts, also a platform's or a push: the ground is not tested.
void Footsteps::onFrame() {
  if (_CC) AdvanceStepCycle(_CC->velocity().magnitude() * Time::deltaTime());
}

void Footsteps::AdvanceStepCycle(float increment) {
  stepCycleProgress += increment;
  if (stepCycleProgress <= distanceBetweenSteps) return;
  // The overshoot is dropped, not carried over: with 1.4 between steps, a total of 1.5 goes back
  // to 0, so one call plays at most one step however large its increment.
  stepCycleProgress = 0;
  PlayFootStep();
}

void Footsteps::PlayFootStep() {
  const float volume = Random::range(minVolume, maxVolume);
  // The upper bound is exclusive, so this draws 1 to 4. _LastStepIndex starts at 0, which no draw
  // equals, so the first step may use any clip.
  int number = Random::range(1, 5);
  while (number == _LastStepIndex) number = Random::range(1, 5);
  _LastStepIndex = number;
  if (_Footsteps && clip(number)) _Footsteps->playOneShot(clip(number), volume);
}

const std::shared_ptr<AudioClip>& Footsteps::clip(int number) const {
  switch (number) {
    case 1: return footStepClip1;
    case 2: return footStepClip2;
    case 3: return footStepClip3;
    default: return footStepClip4;
  }
}

GLOAM_REGISTER(Footsteps) {
  type.base<Behaviour>()
      .field("minVolume", &Footsteps::minVolume)
      .field("maxVolume", &Footsteps::maxVolume)
      .field("footStepClip1", &Footsteps::footStepClip1)
      .field("footStepClip2", &Footsteps::footStepClip2)
      .field("footStepClip3", &Footsteps::footStepClip3)
      .field("footStepClip4", &Footsteps::footStepClip4)
      .field("_Footsteps", &Footsteps::_Footsteps)
      .field("stepCycleProgress", &Footsteps::stepCycleProgress)
      .field("_CC", &Footsteps::_CC)
      .field("distanceBetweenSteps", &Footsteps::distanceBetweenSteps)
      .field("_LastStepIndex", &Footsteps::_LastStepIndex)
      .method("AdvanceStepCycle", &Footsteps::AdvanceStepCycle);
}

}  // namespace gloam
