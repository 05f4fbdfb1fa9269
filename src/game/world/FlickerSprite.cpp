/*
 * Runs an endless sequence that alternates a wait at the sprite's own colour with a spell at a
 * random alpha, each lasting a random time from its configured range. The own colour is captured
 * once at start, so a colour set on the sprite later is overwritten by the next flicker.
 */
#include "game/world/FlickerSprite.h"

#include "runtime/content/registry.h"
#include "runtime/core/random.h"

namespace gloam {

void FlickerSprite::onStart() {
  if (!_spriteRen) return;
  OriginalColor = _spriteRen->color;
  startSequence(Flickering());
}

Sequence FlickerSprite::Flickering() {
  for (;;) {
    co_await seconds(Random::range(_minPauseTime, _maxPauseTime));
    // The sprite may have gone during a wait, so it is tested again after each one before its
    // colour is written.
    if (!_spriteRen) co_return;
    _spriteRen->color = OriginalColor.withAlpha(Random::range(_minBrightness, _maxBrightness));
    co_await seconds(Random::range(_minFlickerDuration, _maxFlickerDuration));
    if (!_spriteRen) co_return;
    _spriteRen->color = OriginalColor;
    co_await nextFrame();
  }
}

GLOAM_REGISTER(FlickerSprite) {
  type.base<Behaviour>()
      .field("_spriteRen", &FlickerSprite::_spriteRen)
      .field("_minBrightness", &FlickerSprite::_minBrightness)
      .field("_maxBrightness", &FlickerSprite::_maxBrightness)
      .field("_minPauseTime", &FlickerSprite::_minPauseTime)
      .field("_maxPauseTime", &FlickerSprite::_maxPauseTime)
      .field("_minFlickerDuration", &FlickerSprite::_minFlickerDuration)
      .field("_maxFlickerDuration", &FlickerSprite::_maxFlickerDuration);
}

}  // namespace gloam
