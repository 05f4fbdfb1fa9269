/*
 * Eases the sprite's colour and scale towards stored targets each frame, while the image is
 * swapped outright. An active look sets targets, status and image together; going idle delays the
 * image through a sequence that watches the scale onFrame is shrinking. Both paths stop that
 * sequence first, so at most one wait is pending.
 */
#include "game/player/ReticleSprite.h"

#include <utility>

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

namespace {
// The idle image returns once the sight's x scale is within this of its idle size.
constexpr float kIdleSpriteScaleMargin = 0.004f;
}  // namespace

void ReticleSprite::onCreate() {
  _Renderer = getComponent<SpriteRenderer>();
  // The idle look is whatever the object starts with, so it must be read before onFrame begins
  // changing it.
  if (_Renderer) _IdleColor = _Renderer->color;
  _TargetColor = _IdleColor;
  _IdleScale = object()->localScale();
  _TargetScale = _IdleScale;
  IdleReticle();
}

void ReticleSprite::onFrame() {
  // A share of the remaining gap, not a fixed amount: at speed 8 a 0.02 s frame covers 16% of it,
  // so a change starts fast and slows down.
  const float step = Time::deltaTime() * speed;
  if (_Renderer && !(_Renderer->color == _TargetColor))
    _Renderer->color = Color::lerp(_Renderer->color, _TargetColor, step);
  const Vector3 scale = object()->localScale();
  if (!(scale == _TargetScale)) object()->setLocalScale(Vector3::lerp(scale, _TargetScale, step));
}

void ReticleSprite::IdleReticle() {
  _TargetScale = _IdleScale;
  _TargetColor = _IdleColor;
  _Status = kIdle;
  stopSequence(_SetIdleSpriteRoutine);
  _SetIdleSpriteRoutine = startSequence(SetIdleSprite());
}

void ReticleSprite::PositiveReticle() { activeLook(_PositiveColor, kPositive); }

void ReticleSprite::NegativeReticle() { activeLook(_NegativeColor, kNegative); }

void ReticleSprite::activeLook(Color color, int status) {
  // A wait still pending from the idle look could otherwise put the idle image back over the
  // active one.
  stopSequence(_SetIdleSpriteRoutine);
  _TargetScale = _ActiveReticleScale;
  _TargetColor = color;
  _Status = status;
  SetSprite(_ActiveSprite);
}

// Keeps the active image until the sight has shrunk back close to its idle size.
Sequence ReticleSprite::SetIdleSprite() {
  co_await until(this, &ReticleSprite::nearIdleScale);
  SetSprite(_IdleSprite);
}

bool ReticleSprite::nearIdleScale() const { return object()->localScale().x - _IdleScale.x <= kIdleSpriteScaleMargin; }

void ReticleSprite::ShowReticle() {
  if (_Renderer) _Renderer->setEnabled(true);
}

void ReticleSprite::HideReticle() {
  if (_Renderer) _Renderer->setEnabled(false);
}

// Must be paired with ModReticleVRNormal: speed 8 becomes 8000000 and then 8 again, but a second
// call in a row would multiply once more.
void ReticleSprite::ModReticleVRPause() { speed *= kVRPauseSpeedFactor; }

void ReticleSprite::ModReticleVRNormal() { speed /= kVRPauseSpeedFactor; }

void ReticleSprite::SetScale(Vector3 _NextScale) { _TargetScale = _NextScale; }

void ReticleSprite::SetColor(Color nextCol) { _TargetColor = nextCol; }

void ReticleSprite::SetSprite(std::shared_ptr<Texture> _NextSprite) {
  if (_Renderer) _Renderer->texture = std::move(_NextSprite);
}

// Changes only the target colour: the renderer stays enabled, the status is kept, and the next
// look chosen brings the colour back.
void ReticleSprite::FadeOut() { _TargetColor = _HideColor; }

GLOAM_REGISTER(ReticleSprite) {
  type.base<Behaviour>()
      .field("speed", &ReticleSprite::speed)
      .field("_ActiveReticleScale", &ReticleSprite::_ActiveReticleScale)
      .field("_PositiveColor", &ReticleSprite::_PositiveColor)
      .field("_NegativeColor", &ReticleSprite::_NegativeColor)
      .field("_HideColor", &ReticleSprite::_HideColor)
      .field("_IdleSprite", &ReticleSprite::_IdleSprite)
      .field("_ActiveSprite", &ReticleSprite::_ActiveSprite)
      .method("IdleReticle", &ReticleSprite::IdleReticle)
      .method("PositiveReticle", &ReticleSprite::PositiveReticle)
      .method("NegativeReticle", &ReticleSprite::NegativeReticle)
      .method("ShowReticle", &ReticleSprite::ShowReticle)
      .method("HideReticle", &ReticleSprite::HideReticle)
      .method("ModReticleVRPause", &ReticleSprite::ModReticleVRPause)
      .method("ModReticleVRNormal", &ReticleSprite::ModReticleVRNormal)
      .method("FadeOut", &ReticleSprite::FadeOut);
}

}  // namespace gloam
