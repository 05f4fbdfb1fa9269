#pragma once
// A light that level content switches on and off, with a burst of random flicker every now and
// then while it is on.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Light;

class Flashlight : public Behaviour {
 public:
  float MinTime = 0.03f;
  float MaxTime = 0.1f;
  float MinIntensity = 0;
  float MaxIntensity = 2;
  bool RandomFlicker = true;
  bool BlinkOn = false;
  float pauseTime = 0;
  float origInt = 0;
  bool active = false;

  void TurnOn();
  void TurnOff();
  void Switch();
  void resetIntensity();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Sequence FlickerSchedule();
  void setIntensity(float intensity);

  Ref<Light> light_;
};

}  // namespace gloam
