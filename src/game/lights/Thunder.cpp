/*
 * Adds a random flicker and a sound to ThunderFlash, whose timing decides when flashFactor and
 * flashEnded run.
 */
#include "game/lights/Thunder.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"

namespace gloam {

void Thunder::onStart() {
  // The base sets the time of the first flash, so this call must stay.
  ThunderFlash::onStart();
  if (sound) source_ = object()->addComponent<AudioSource>();
}

float Thunder::flashFactor(double t, bool) { return -(sine(8 * t) * Random::value()); }

void Thunder::flashEnded() {
  if (sound && source_) source_->playOneShot(sound);
}

GLOAM_REGISTER(Thunder) { type.base<ThunderFlash>().field("sound", &Thunder::sound); }

}  // namespace gloam
