/*
 * Fades a picture's alpha to 1 to close the view and to 0 to open it. CloseEyes and OpenEyes each
 * start two sequences side by side: Fade moves the alpha frame by frame, and SetAlphaAfter sets
 * the exact end value.
 */
#include "game/player/Eyes.h"

#include "game/player/FadeProgress.h"
#include "runtime/content/registry.h"

namespace gloam {

void Eyes::onCreate() {
  if (!myImage) myImage = getComponent<Picture>();
}

void Eyes::CloseEyes() {
  startSequence(Fade(1, time));
  startSequence(SetAlphaAfter(1, time));
}

void Eyes::OpenEyes() {
  startSequence(Fade(0, time));
  startSequence(SetAlphaAfter(0, time));
}

void Eyes::FadeAlpha(float aValue, float nextTime) { startSequence(Fade(aValue, nextTime)); }

void Eyes::SetAlpha(float aValue) {
  if (myImage) myImage->color.a = aValue;
}

Sequence Eyes::Fade(float target, float duration) {
  if (!myImage) co_return;
  // The fade starts from the current colour, so a half-closed view does not jump: from alpha 0.4
  // to 1, t = 0.5 gives 0.7.
  const Color from = myImage->color;
  const Color to = from.withAlpha(target);
  for (FadeProgress fade(duration); fade.running(); fade.advance()) {
    // Tested again on every pass, since the reference may have been emptied during the wait.
    if (myImage) myImage->color = Color::lerp(from, to, fade.t());
    co_await nextFrame();
  }
}

// The fade itself ends just short of its target; this lands it exactly.
Sequence Eyes::SetAlphaAfter(float aValue, float delay) {
  co_await seconds(delay);
  SetAlpha(aValue);
  co_await nextFrame();
}

GLOAM_REGISTER(Eyes) {
  type.base<Behaviour>()
      .field("myImage", &Eyes::myImage)
      .field("time", &Eyes::time)
      .method("CloseEyes", &Eyes::CloseEyes)
      .method("OpenEyes", &Eyes::OpenEyes)
      .method("SetAlpha", &Eyes::SetAlpha)
      .method("FadeAlpha", &Eyes::FadeAlpha);
}

}  // namespace gloam
