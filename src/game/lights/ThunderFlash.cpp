#include "game/lights/ThunderFlash.h"

#include "runtime/content/registry.h"

namespace gloam {

void ThunderFlash::onStart() {
  if (timeBetween < 0) timeBetween = 0;
  flashStart_ = timeBetween;
  flashing_ = false;
  changeValue = 0;
}

// A flash lasts 0.4 s from the frame it begins in, so one that is overdue still shows whole.
void ThunderFlash::animate(double t) {
  if (flashing_ && t >= flashEnd_) {
    flashing_ = false;
    flashStart_ = t + timeBetween;
    flashEnded();
  }
  bool first = false;
  if (!flashing_ && t >= flashStart_) {
    flashing_ = first = true;
    flashEnd_ = t + kFlashSeconds;
  }
  showFactor(flashing_ ? flashFactor(t, first) : 0);
}

GLOAM_REGISTER(ThunderFlash) { type.base<LightBehavior>().field("timeBetween", &ThunderFlash::timeBetween); }

}  // namespace gloam
