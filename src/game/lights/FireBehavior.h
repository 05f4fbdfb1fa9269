#pragma once
// A configurable fire: a waver of depth `fireIntensity` at speed `frequency`; optionally a second
// mode it alternates with or switches to by chance, gusts of wind that deepen single frames, and
// a light that jumps around its place.
#include "game/lights/LightBehavior.h"

namespace gloam {

class FireBehavior : public LightBehavior {
 public:
  float fireIntensity = 0.01f;
  float frequency = 0.01f;
  bool changeRange = false;  // kept for content; the range is not animated
  float rangeIntensity = 1;
  float rangeFrequency = 0.01f;
  bool dualMode = false;
  float dualFireIntensity = 0.01f;
  float dualFrequency = 0.01f;
  bool randomDual = false;
  float mode1Time = 1;
  float mode2Time = 1;
  float chanceOfSwitch = 0.5f;
  float changeFrequency = 1;
  bool windSimulation = false;
  float windFrequency = 0.01f;
  float windStrength = 1.01f;
  bool moveAround = false;
  float moveDistance = 0.01f;

  bool inMode1() const { return mode1_; }

 protected:
  void onStart() override;
  void animate(double t) override;

 private:
  void clampFields();
  void switchModes(double t);
  float jitter() const;

  Vector3 home_;
  bool mode1_ = true;
  double nextModeChange_ = 0;
};

}  // namespace gloam
