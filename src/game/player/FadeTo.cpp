/*
 * Changes a sprite's alpha, at once or over time, while its red, green and blue stay those read
 * when the behaviour started. Timed fades run as a coroutine that writes a new colour each frame.
 * onStart has to run before any alpha is set, because both ways of writing build on the colour
 * stored there.
 */
#include "game/player/FadeTo.h"

#include "game/player/FadeProgress.h"
#include "runtime/content/registry.h"

namespace gloam {

void FadeTo::onCreate() {
  if (!spriteRen) spriteRen = getComponent<SpriteRenderer>();
}

void FadeTo::onStart() {
  if (spriteRen) origCol = spriteRen->color;
}

void FadeTo::FadeToAlpha(float aValue, float aTime) { startSequence(Fade(aValue, aTime)); }

void FadeTo::SetAlpha(float aValue) {
  if (spriteRen) spriteRen->color = origCol.withAlpha(aValue);
}

void FadeTo::setMaxAlpha() { FadeToAlpha(maxAlpha, time); }

void FadeTo::setMinAlpha() { FadeToAlpha(minAlpha, time); }

Sequence FadeTo::Fade(float aValue, float aTime) {
  if (!spriteRen) co_return;
  // Read once, so the blend is linear in fade.t(): going from 1 to 0, a t of 0.25 gives 0.75.
  const float a0 = spriteRen->color.a;
  for (FadeProgress fade(aTime); fade.running(); fade.advance()) {
    if (spriteRen) spriteRen->color = origCol.withAlpha(mathf::lerp(a0, aValue, fade.t()));
    co_await nextFrame();
  }
}

GLOAM_REGISTER(FadeTo) {
  type.base<Behaviour>()
      .field("spriteRen", &FadeTo::spriteRen)
      .field("maxAlpha", &FadeTo::maxAlpha)
      .field("minAlpha", &FadeTo::minAlpha)
      .field("time", &FadeTo::time)
      .method("SetAlpha", &FadeTo::SetAlpha)
      .method("setMaxAlpha", &FadeTo::setMaxAlpha)
      .method("setMinAlpha", &FadeTo::setMinAlpha)
      .method("FadeToAlpha", &FadeTo::FadeToAlpha);
}

}  // namespace gloam
