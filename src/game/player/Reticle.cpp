/*
 * Casts a ray through the centre of the view each frame and moves the object out to the hit, or
 * back to its resting place when nothing is hit. While inactive it skips this work, so nothing
 * here shows the sprite again.
 */
#include "game/player/Reticle.h"

#include "game/player/ReticleSprite.h"
#include "runtime/content/registry.h"
#include "runtime/physics/physics.h"
#include "runtime/render/camera.h"

namespace gloam {

void Reticle::onCreate() {
  _OriginalPosition = object()->localPosition();
  _IdleScale = object()->localScale();
  // The resting depth is also the ray's reach: a root resting at z 5 finds surfaces up to 5 units
  // away.
  _MaxRayDistance = _OriginalPosition.z;
  layerMask = LayerMask::of({"Default", "Enemies", "Tool", "UI"});
  if (!_ReticleSprite) _ReticleSprite = object()->getComponentInChildren<ReticleSprite>(true);
}

void Reticle::onFrame() {
  if (!_active) return;
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Ray ray = camera->viewportPointToRay({0.5f, 0.5f, 0});
  const auto hit = Physics::raycast(ray.origin, ray.direction, _MaxRayDistance, layerMask);
  if (!hit) {
    place(_OriginalPosition, _MaxRayDistance);
    return;
  }
  _Hit = *hit;
  if (_Hit.distance <= _MinRayDistance) {
    // Too close to draw on: the sight would fill the view.
    if (_ReticleSprite) _ReticleSprite->HideReticle();
    return;
  }
  place({0, 0, _Hit.distance}, _Hit.distance);
}

void Reticle::place(Vector3 localPosition, float distance) {
  object()->setLocalPosition(localPosition);
  // Scaled from the idle size, not the current one, so the factor does not build up over frames: 2
  // units away gives twice the idle scale.
  object()->setLocalScale(_IdleScale * distance);
  if (_ReticleSprite) _ReticleSprite->ShowReticle();
}

// Only sets the flag; the sprite is drawn again by the next frame that places it.
void Reticle::ShowReticle() { _active = true; }

void Reticle::HideReticle() {
  _active = false;
  if (_ReticleSprite) _ReticleSprite->HideReticle();
}

GLOAM_REGISTER(Reticle) {
  type.base<Behaviour>()
      .field("_MinRayDistance", &Reticle::_MinRayDistance)
      .field("_active", &Reticle::_active)
      .field("_ReticleSprite", &Reticle::_ReticleSprite)
      .method("ShowReticle", &Reticle::ShowReticle)
      .method("HideReticle", &Reticle::HideReticle);
}

}  // namespace gloam
