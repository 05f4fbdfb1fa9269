#pragma once
// An expanding circle sprite: invisible until its first reset after `Latency` seconds, then every
// `Timer` seconds it starts again at its own size and colour, grows by `_Range` and fades out.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam {

class Circles : public Behaviour {
 public:
  float _Range = 5;
  float _Speed = 0.8f;
  float Latency = 0;
  float Timer = 5;

  bool active() const { return _Active; }
  void ResetCircle();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Sequence resets();

  Vector3 _TargetScale;
  Vector3 _OrigScale;
  Color _OrigCol;
  Ref<SpriteRenderer> spriteRen;
  bool _Active = false;
};

}  // namespace gloam
