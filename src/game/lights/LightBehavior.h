#pragma once
// The common base of the animated lights: every frame a kind works out what its light shows,
// starting from the colour the light had when the behaviour was created. Under the settings'
// reduce-flashing choice no kind makes the light flash (see FlashLimit).
#include "game/lights/FlashLimit.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"
#include "runtime/render/light.h"

namespace gloam {

class LightBehavior : public Behaviour {
 public:
  Ref<Light> thisLight;
  Color originalColor;
  float timePassed = 0;
  float changeValue = 1;

  // What the kind asked the light to show last; the light itself may show less under reduce
  // flashing.
  Color wantedColor() const { return wanted_; }

 protected:
  void onCreate() override;
  void onFrame() override;
  // One frame of the kind at game time t.
  virtual void animate(double t) = 0;
  // The light shows originalColor × factor, all four channels, unclamped.
  void showFactor(float factor);
  void showColor(Color color);

 private:
  Color wanted_;
  FlashLimit flashLimit_;
};

// The fraction of a time: t minus its floor.
float fractionOf(double t);
// The sine of an angle in radians, computed in double precision so that long runs stay smooth.
float sine(double radians);

}  // namespace gloam
