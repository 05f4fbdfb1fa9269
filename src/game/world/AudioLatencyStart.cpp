/*
 * Silences the object's audio source at start and plays it again after a fixed or random wait;
 * with no source it logs the fact and destroys itself.
 */
#include "game/world/AudioLatencyStart.h"

#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"

namespace gloam {

void AudioLatencyStart::onStart() {
  source_ = getComponent<AudioSource>();
  if (!source_) {
    Log::write("Audio Source missing on " + object()->name);
    destroy(this);
    return;
  }
  // Undoes the play of the scene start.
  source_->stop();
  startSequence(DelayedStart());
}

Sequence AudioLatencyStart::DelayedStart() {
  // With _waitSec at 3 the random wait lies between 0 and 3 seconds.
  co_await seconds(_randomTime ? Random::range(0.0f, _waitSec) : _waitSec);
  // Checked again because the source may have gone during the wait.
  if (source_) source_->play();
}

GLOAM_REGISTER(AudioLatencyStart) {
  type.base<Behaviour>()
      .field("_waitSec", &AudioLatencyStart::_waitSec)
      .field("_randomTime", &AudioLatencyStart::_randomTime);
}

}  // namespace gloam
