/*
 * Switches a light between two looks on a timer and leaves it untouched in the frames between.
 * onStart shows the first look and sets the deadline; once animate reaches it, change picks the
 * next look by comparing the colour last asked for with the light's own, so no separate flag is
 * kept.
 */
#include "game/lights/BlinkBehavior.h"

#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

void BlinkBehavior::onStart() {
  showFactor(startBright ? 1 : minimumValue);
  nextChange_ = Time::time() + frequency;
}

void BlinkBehavior::animate(double t) {
  // Clamped again each frame, so a value changed during play is held to 0 to 100 seconds; 0
  // switches every frame.
  frequency = mathf::clamp(frequency, 0.0f, 100.0f);
  if (t < nextChange_) return;
  change();
  nextChange_ = t + frequency;
}

// The light's state is what it was asked to show, so reduce flashing cannot stall the switching.
void BlinkBehavior::change() {
  const bool showsOwn = wantedColor() == originalColor;
  switch (currentType) {
    case typeList::OnOff: showFactor(showsOwn ? minimumValue : 1); return;
    case typeList::ColorChange: showColor(showsOwn ? secondColor : originalColor); return;
  }
  Log::write("ERROR: Unrecognized type in currentType.");
}

namespace {
[[maybe_unused]] const bool types = registerEnum<BlinkBehavior::typeList>(
    {{"OnOff", BlinkBehavior::typeList::OnOff}, {"ColorChange", BlinkBehavior::typeList::ColorChange}});
}  // namespace

GLOAM_REGISTER(BlinkBehavior) {
  type.base<LightBehavior>()
      .field("currentType", &BlinkBehavior::currentType)
      .field("blinks", &BlinkBehavior::blinks)
      .field("startBright", &BlinkBehavior::startBright)
      .field("frequency", &BlinkBehavior::frequency)
      .field("minimumValue", &BlinkBehavior::minimumValue)
      .field("secondColor", &BlinkBehavior::secondColor);
}

}  // namespace gloam
