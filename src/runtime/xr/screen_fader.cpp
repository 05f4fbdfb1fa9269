/*
 * Moves a fade's alpha towards its target at a steady rate, and keeps the fader listed with the XR
 * system while it is enabled, since that system advances it.
 */
#include "runtime/xr/screen_fader.h"

#include <cmath>

#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/xr/xr_system.h"

namespace gloam {

namespace {
XRSystem* xrSystem() {
  World* world = World::currentOrNull();
  return world ? world->system<XRSystem>() : nullptr;
}
}  // namespace

void ScreenFader::advance(float realDelta) {
  // No fade time means a jump, which also avoids dividing by zero.
  if (fadeTime <= 0) {
    alpha_ = target_;
    return;
  }
  // With a fadeTime of 2, a frame of 0.1 seconds moves alpha by 0.05.
  float step = realDelta / fadeTime;
  float gap = target_ - alpha_;
  // The slack keeps rounding from leaving a fade a hair short of its end for one more frame.
  alpha_ = std::fabs(gap) <= step + 1e-5f ? target_ : alpha_ + (gap > 0 ? step : -step);
}

void ScreenFader::onCreate() {
  // After cutTo() the flag is off, so its alpha and target survive creation.
  if (!fadeOnStart) return;
  alpha_ = 1;
  target_ = 0;
}

void ScreenFader::onEnable() {
  xr_ = xrSystem();
  if (xr_) xr_->addFader(this);
}

void ScreenFader::onDisable() {
  if (xr_) xr_->removeFader(this);
  xr_ = nullptr;
}

GLOAM_REGISTER(ScreenFader) {
  type.base<Component>()
      .field("fadeTime", &ScreenFader::fadeTime)
      .field("fadeOnStart", &ScreenFader::fadeOnStart)
      .field("fadeColor", &ScreenFader::fadeColor)
      .method("FadeIn", &ScreenFader::fadeIn)
      .method("FadeOut", &ScreenFader::fadeOut)
      .method("SetFadeTime", &ScreenFader::setFadeTime);
}

}  // namespace gloam
