/*
 * Carries what each kind wants to show to the Light component. onCreate stores the colour that
 * factors multiply; each onFrame hands the game time to animate, and showFactor passes through
 * showColor, where the flash limit may change the brightness before the light is written.
 */
#include "game/lights/LightBehavior.h"

#include <cmath>

#include "game/core/Settings.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

namespace {
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
}  // namespace

float fractionOf(double t) { return static_cast<float>(t - std::floor(t)); }
float sine(double radians) { return static_cast<float>(std::sin(radians)); }

void LightBehavior::onCreate() {
  thisLight = getComponent<Light>();
  if (thisLight) {
    originalColor = thisLight->color;
  } else {
    Log::write("ERROR:");
  }
  wanted_ = originalColor;
  flashLimit_.reset(1);
  timePassed = static_cast<float>(Time::time());
  changeValue = 1;
}

void LightBehavior::onFrame() {
  const double t = Time::time();
  // Set before animate, so a kind can replace it with its own measure, such as the fraction of the
  // second.
  timePassed = static_cast<float>(t);
  animate(t);
}

void LightBehavior::showFactor(float factor) {
  changeValue = factor;
  showColor(originalColor * factor);
}

// Brightness is measured against the light's own colour; a light made black has nothing to flash.
void LightBehavior::showColor(Color color) {
  wanted_ = color;
  if (!thisLight) return;
  const float own = luminance(originalColor);
  if (own <= 1e-6f) {
    thisLight->color = color;
    return;
  }
  const float brightness = luminance(color) / own;
  if (!Settings::ReduceFlashing()) {
    // Keeps the limiter at the brightness now shown, so switching the setting on later starts from
    // there with no turns counted.
    flashLimit_.reset(brightness);
    thisLight->color = color;
    return;
  }
  const float allowed = flashLimit_.limit(brightness, Time::time());
  // limit returns the wanted value itself when it cuts nothing, so an exact comparison is enough.
  if (allowed == brightness) {
    thisLight->color = color;
  } else {
    // Scaling keeps the hue: a brightness of 1 cut to 0.5 halves the colour. Near 0 the ratio
    // would blow up, so the light's own colour is used.
    thisLight->color = std::fabs(brightness) > 1e-4f ? color * (allowed / brightness) : originalColor * allowed;
  }
}

GLOAM_REGISTER(LightBehavior) { type.base<Behaviour>(); }

}  // namespace gloam
