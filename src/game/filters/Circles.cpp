/*
 * Drives the circle from two sides: the resets sequence restores scale and colour at intervals,
 * and onFrame moves both towards their end state in between. ResetCircle links them, since onFrame
 * does nothing until it has set _Active.
 */
#include "game/filters/Circles.h"

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

void Circles::onStart() {
  spriteRen = getComponent<SpriteRenderer>();
  _OrigScale = object()->localScale();
  // The colour is saved before its alpha is zeroed, or each reset would bring back an invisible
  // sprite.
  if (spriteRen) _OrigCol = spriteRen->color;
  _TargetScale = _OrigScale + Vector3(_Range, _Range, _Range);
  if (spriteRen) spriteRen->color.a = 0;
  startSequence(resets());
}

// A repeat time of 0 or less resets once: repeating it would never let the frame end.
Sequence Circles::resets() {
  co_await seconds(Latency);
  ResetCircle();
  if (Timer <= 0) co_return;
  for (;;) {
    co_await seconds(Timer);
    ResetCircle();
  }
}

void Circles::ResetCircle() {
  _Active = true;
  object()->setLocalScale(_OrigScale);
  if (spriteRen) spriteRen->color = _OrigCol;
}

void Circles::onFrame() {
  if (!_Active) return;
  const float step = Time::deltaTime() * _Speed;
  // Each step covers a share of what is left, so growth slows down: 0.02 s at speed 0.8 takes 1.6%
  // of the remaining distance.
  object()->setLocalScale(Vector3::lerp(object()->localScale(), _TargetScale, step));
  if (spriteRen) spriteRen->color = _OrigCol.withAlpha(mathf::lerp(spriteRen->color.a, 0, step));
}

GLOAM_REGISTER(Circles) {
  type.base<Behaviour>()
      .field("_Range", &Circles::_Range)
      .field("_Speed", &Circles::_Speed)
      .field("Latency", &Circles::Latency)
      .field("Timer", &Circles::Timer)
      .method("ResetCircle", &Circles::ResetCircle);
}

}  // namespace gloam
