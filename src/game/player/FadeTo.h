#pragma once
// Fades a sprite in the level, keeping the colour it had when the behaviour started.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam {

class FadeTo : public Behaviour {
 public:
  Ref<SpriteRenderer> spriteRen;
  float maxAlpha = 1;
  float minAlpha = 0;
  float time = 1;
  Color origCol;

  void FadeToAlpha(float aValue, float aTime);
  void SetAlpha(float aValue);
  void setMaxAlpha();
  void setMinAlpha();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  Sequence Fade(float aValue, float aTime);
};

}  // namespace gloam
