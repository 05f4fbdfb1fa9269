/*
 * Runs one endless sequence that waits _Timer seconds, then plays the source _GongAmount times.
 */
#include "game/world/AutoGong.h"

#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"

namespace gloam {

void AutoGong::onStart() {
  source_ = getComponent<AudioSource>();
  startSequence(Striking());
}

Sequence AutoGong::Striking() {
  for (;;) {
    // The wait starts after the last stroke has rung out: 60 seconds and 3 strokes give a round of
    // about 72 seconds.
    co_await seconds(static_cast<float>(_Timer));
    for (int strike = 0; strike < _GongAmount; ++strike) {
      if (source_) source_->play();
      // A stroke rings out before the next.
      co_await seconds(4);
    }
    co_await nextFrame();
  }
}

GLOAM_REGISTER(AutoGong) {
  type.base<Behaviour>().field("_Timer", &AutoGong::_Timer).field("_GongAmount", &AutoGong::_GongAmount);
}

}  // namespace gloam
