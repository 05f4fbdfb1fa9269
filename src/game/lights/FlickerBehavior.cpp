/*
 * Moves a light between waiting and flickering. While waiting, each frame takes one chance to
 * begin a flicker and set its end time; until then a sine drives the brightness, and afterwards
 * endFlicker picks the factor the light keeps. With restrict, allowedFrom_ holds back the next
 * chance, counted from onStart or from the end of the last flicker.
 */
#include "game/lights/FlickerBehavior.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"

namespace gloam {

void FlickerBehavior::onStart() {
  flickering_ = false;
  if (restrict) allowedFrom_ = Time::time() + restrictValue;
}

void FlickerBehavior::animate(double t) {
  if (restrict && t < allowedFrom_) return;
  if (!flickering_) {
    // The light keeps its colour in the frame that decides to flicker.
    if (Random::value() <= chanceToFlicker) {
      flickering_ = true;
      flickerEnd_ = t + Random::range(minFlickerTime, maxFlickerTime);
    }
    return;
  }
  if (t < flickerEnd_) {
    const float f = -sine(t * frequency);
    // Cuts the wave off from below: with a minimumValue of 0 the lamp is dark for half of each
    // turn.
    showFactor(f <= minimumValue ? minimumValue : f);
    return;
  }
  endFlicker(t);
}

void FlickerBehavior::endFlicker(double t) {
  flickering_ = false;
  // Asked once per flicker, so a random choice holds; the waiting frames that follow show nothing
  // new.
  showFactor(stayFactor());
  if (restrict) allowedFrom_ = t + restrictValue;
}

float FlickerBehavior::stayFactor() const {
  switch (currentStay) {
    case stayList::StayBright: return 1;
    case stayList::Randomize: return Random::value() <= 0.5f ? 1 : minimumValue;
    case stayList::StayDark: break;
  }
  return minimumValue;
}

namespace {
[[maybe_unused]] const bool stays = registerEnum<FlickerBehavior::stayList>({{"StayDark", FlickerBehavior::stayList::StayDark},
                                                                            {"StayBright", FlickerBehavior::stayList::StayBright},
                                                                            {"Randomize", FlickerBehavior::stayList::Randomize}});
}  // namespace

GLOAM_REGISTER(FlickerBehavior) {
  type.base<LightBehavior>()
      .field("currentStay", &FlickerBehavior::currentStay)
      .field("frequency", &FlickerBehavior::frequency)
      .field("minimumValue", &FlickerBehavior::minimumValue)
      .field("chanceToFlicker", &FlickerBehavior::chanceToFlicker)
      .field("maxFlickerTime", &FlickerBehavior::maxFlickerTime)
      .field("restrict", &FlickerBehavior::restrict)
      .field("restrictValue", &FlickerBehavior::restrictValue);
}

}  // namespace gloam
