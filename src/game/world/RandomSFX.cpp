/*
 * Finds the audio source at start and then runs one endless sequence: wait a random time, play a
 * random clip, wait until the source is silent. Without a source the sequence does not start.
 */
#include "game/world/RandomSFX.h"

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"

namespace gloam {

void RandomSFX::onStart() {
  source_ = getComponent<AudioSource>();
  if (!source_) {
    Log::write("Audio Source missing from RandomSFX");
    return;
  }
  startSequence(Noises());
}

Sequence RandomSFX::Noises() {
  for (;;) {
    // The + 1 lets maxSec itself be drawn: 20 and 60 give waits of 20 to 60 whole seconds.
    co_await seconds(static_cast<float>(Random::range(minSec, maxSec + 1)));
    // The source can disappear during the wait, which ends the noises for good.
    if (!source_) co_return;
    // An unset clip is skipped, and the next wait begins.
    if (const auto& noise = clip(Random::range(1, 7))) source_->playOneShot(noise);
    while (source_ && source_->isPlaying()) co_await nextFrame();
    co_await nextFrame();
  }
}

const std::shared_ptr<AudioClip>& RandomSFX::clip(int number) const {
  switch (number) {
    case 1: return _SFX1;
    case 2: return _SFX2;
    case 3: return _SFX3;
    case 4: return _SFX4;
    case 5: return _SFX5;
    default: return _SFX6;
  }
}

GLOAM_REGISTER(RandomSFX) {
  type.base<Behaviour>()
      .field("_SFX1", &RandomSFX::_SFX1)
      .field("_SFX2", &RandomSFX::_SFX2)
      .field("_SFX3", &RandomSFX::_SFX3)
      .field("_SFX4", &RandomSFX::_SFX4)
      .field("_SFX5", &RandomSFX::_SFX5)
      .field("_SFX6", &RandomSFX::_SFX6)
      .field("minSec", &RandomSFX::minSec)
      .field("maxSec", &RandomSFX::maxSec);
}

}  // namespace gloam
