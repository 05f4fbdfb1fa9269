#pragma once
// The shared pacing of the view's fades: progress t runs from 0, grows by frame time / duration
// after each frame, and the fade ends as soon as t reaches 1, without applying t = 1. A fade reads
//
//   for (FadeProgress fade(duration); fade.running(); fade.advance()) {
//     apply(fade.t());
//     co_await nextFrame();
//   }
//
// A loop in the fade's own sequence rather than a sequence taking the step as a lambda: GCC 12
// warns (-Wsubobject-linkage) about a lambda kept in a coroutine frame of a file that is not the
// main file, which the unity build makes of every source.
#include "runtime/core/world.h"

namespace gloam {

class FadeProgress {
 public:
  explicit FadeProgress(float duration) : duration_(duration) {}
  bool running() const { return t_ < 1; }
  float t() const { return t_; }
  // A duration of zero or less would never advance; such a fade shows its start value for one frame.
  void advance() { t_ += duration_ > 0 ? Time::deltaTime() / duration_ : 1.0f; }

 private:
  float duration_;
  float t_ = 0;
};

}  // namespace gloam
