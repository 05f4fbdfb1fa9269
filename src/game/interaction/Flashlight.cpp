/*
 * Drives a Light's intensity. FlickerSchedule raises and lowers BlinkOn, and while it is up
 * onFrame keeps drawing random intensities.
 */
#include "game/interaction/Flashlight.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/render/light.h"

namespace gloam {

void Flashlight::onStart() {
  light_ = getComponent<Light>();
  // Must come before TurnOn, which writes origInt back to the light.
  if (light_) origInt = light_->intensity;
  TurnOn();
}

void Flashlight::TurnOn() {
  active = true;
  startSequence(FlickerSchedule());
  setIntensity(origInt);
}

void Flashlight::TurnOff() {
  // The stopped schedule can no longer clear this flag, and onFrame would light the lamp again.
  BlinkOn = false;
  active = false;
  stopAllSequences();
  setIntensity(0);
}

void Flashlight::Switch() {
  if (active)
    TurnOff();
  else
    TurnOn();
}

void Flashlight::resetIntensity() { setIntensity(origInt); }

void Flashlight::onFrame() {
  if (!BlinkOn) return;
  pauseTime -= Time::deltaTime();
  if (pauseTime > 0) return;
  // With the defaults, a new intensity between 0 and 2 comes every 0.03 to 0.1 seconds.
  pauseTime = Random::range(MinTime, MaxTime);
  setIntensity(Random::range(MinIntensity, MaxIntensity));
}

Sequence Flashlight::FlickerSchedule() {
  // Tested between bursts only, so clearing RandomFlicker lets the current round finish.
  while (RandomFlicker) {
    co_await seconds(static_cast<float>(Random::range(10, 120)));
    BlinkOn = true;
    co_await seconds(static_cast<float>(Random::range(0, 5)));
    BlinkOn = false;
    // Otherwise the last random intensity would stay.
    resetIntensity();
  }
}

void Flashlight::setIntensity(float intensity) {
  if (light_) light_->intensity = intensity;
}

GLOAM_REGISTER(Flashlight) {
  type.base<Behaviour>()
      .field("MinTime", &Flashlight::MinTime)
      .field("MaxTime", &Flashlight::MaxTime)
      .field("MinIntensity", &Flashlight::MinIntensity)
      .field("MaxIntensity", &Flashlight::MaxIntensity)
      .field("RandomFlicker", &Flashlight::RandomFlicker)
      .method("TurnOn", &Flashlight::TurnOn)
      .method("TurnOff", &Flashlight::TurnOff)
      .method("Switch", &Flashlight::Switch)
      .method("resetIntensity", &Flashlight::resetIntensity);
}

}  // namespace gloam
