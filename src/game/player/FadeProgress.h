#pragma once
// The shared pacing of the view's fades: progress t runs from 0, grows by frame time / duration
// after each frame, and the fade ends as soon as t reaches 1, without applying t = 1. Each fade
// passes what it does at a given t.
#include "runtime/core/sequence.h"
#include "runtime/core/world.h"

namespace gloam {

template <class Apply>
Sequence FadeProgress(float duration, Apply apply) {
  // A duration of zero or less would never advance; such a fade shows its start value for one frame.
  for (float t = 0; t < 1; t += duration > 0 ? Time::deltaTime() / duration : 1.0f) {
    apply(t);
    co_await nextFrame();
  }
}

}  // namespace gloam
