#pragma once
// The reticle's looks: idle, positive (an object can be used) and negative (locked, or an enemy
// in sight). Colour and size chase the last chosen look; the idle image returns only once the
// sight has shrunk back.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/texture.h"

namespace gloam {

class ReticleSprite : public Behaviour {
 public:
  // Reticle status values read by the focus logic.
  static constexpr int kIdle = 0;
  static constexpr int kNegative = 1;
  static constexpr int kPositive = 2;
  // Rate multiplier that keeps the transitions at real-time pace under the VR pause's time scale.
  static constexpr float kVRPauseSpeedFactor = 1000000.0f;

  float speed = 8;
  Vector3 _ActiveReticleScale{0.02f, 0.02f, 0.02f};
  Color _PositiveColor = Color::white();
  Color _NegativeColor = Color::red();
  Color _HideColor = Color::clear();
  Color _IdleColor;
  Vector3 _IdleScale;
  Color _TargetColor;
  Vector3 _TargetScale;
  int _Status = kIdle;
  std::shared_ptr<Texture> _IdleSprite;
  std::shared_ptr<Texture> _ActiveSprite;
  Ref<SpriteRenderer> _Renderer;
  SequenceHandle _SetIdleSpriteRoutine;

  void IdleReticle();
  void PositiveReticle();
  void NegativeReticle();
  void ShowReticle();
  void HideReticle();
  void ModReticleVRPause();
  void ModReticleVRNormal();
  void SetScale(Vector3 _NextScale);
  void SetColor(Color nextCol);
  void SetSprite(std::shared_ptr<Texture> _NextSprite);
  void FadeOut();

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  void activeLook(Color color, int status);
  Sequence SetIdleSprite();
  bool nearIdleScale() const;
};

}  // namespace gloam
