#pragma once
// Makes a picture flicker: after random pauses its alpha drops to a random brightness for a
// moment, then its own colour returns.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam {

class FlickerSprite : public Behaviour {
 public:
  Ref<SpriteRenderer> _spriteRen;
  float _minBrightness = 0;
  float _maxBrightness = 1;
  float _minPauseTime = 0.3f;
  float _maxPauseTime = 3;
  float _minFlickerDuration = 0.1f;
  float _maxFlickerDuration = 0.5f;
  Color OriginalColor;

 protected:
  void onStart() override;

 private:
  Sequence Flickering();
};

}  // namespace gloam
