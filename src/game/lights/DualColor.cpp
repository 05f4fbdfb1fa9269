/*
 * Blends the light between two colours by the parameter that Lerping steps each frame; onStart has
 * to set that step before animate runs.
 */
#include "game/lights/DualColor.h"

#include "runtime/content/registry.h"

namespace gloam {

void DualColor::onStart() { startLerping(secondsBetween); }

void DualColor::animate(double) {
  advance();
  showColor(Color::lerp(originalColor, secondColor, fromFirst(backAndForth_)));
}

GLOAM_REGISTER(DualColor) {
  type.base<Lerping>().field("secondColor", &DualColor::secondColor).field("secondsBetween", &DualColor::secondsBetween);
}

}  // namespace gloam
