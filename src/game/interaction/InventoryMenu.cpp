#include "game/interaction/InventoryMenu.h"

#include "game/interaction/Interactions.h"
#include "game/interaction/Inventory.h"
#include "game/interaction/ItemMotion.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "runtime/render/renderer.h"

namespace gloam {

void InventoryMenu::onStart() {
  if (Camera* main = Camera::main()) _Camera = main->object();
  if (_Camera) _YHeadDistance = _Camera->position().y - object()->position().y;
  if (SceneObject* ui = object()->findChild("UI")) _renderer = ui->getComponent<Renderer>();
  _Inventory = object()->getComponentInChildren<Inventory>(true);
  if (SceneObject* parent = object()->parent()) _interactions = parent->getComponentInChildren<Interactions>(true);
  SetAlpha(0);
}

// After every other update, so the panel sees the camera's final pose of the frame.
void InventoryMenu::onAfterFrame() {
  const SceneObject* camera = _Camera.get();
  if (!camera) return;
  object()->setPosition(camera->position() - Vector3(0, _YHeadDistance, 0));
  const Vector3 view = camera->eulerAngles();
  const bool lookingDown = kLookDownFrom < view.x && view.x < kLookDownTo;
  // The window as it stood at the start of the frame; it does not wrap around at 0/360.
  const bool inWindow = _InvEulMinY < view.y && view.y < _InvEulMaxY;
  const bool focus = _interactions && _interactions->IsObjectInFocus();
  if (!lookingDown) _calcInvEulY = false;
  if (_fadeIN) {
    if (!(lookingDown && inWindow) || focus) {
      FadeOut();
      if (_Inventory) _Inventory->FadeOutItems();
    }
    return;
  }
  if (lookingDown && !_calcInvEulY) CalcEulBounds(object()->eulerAngles().y);
  if (lookingDown && inWindow && !focus && _Inventory && _Inventory->HasAnyItems()) {
    FadeIn();
    _Inventory->FadeInItems();
  }
  // While hidden the panel always lies ahead of the player.
  if (!_isFading && !_calcInvEulY) object()->setEulerAngles({0, view.y, 0});
}

void InventoryMenu::CalcEulBounds(float yaw) {
  _InvEulMinY = yaw - kHalfWindow;
  _InvEulMaxY = yaw + kHalfWindow;
  _calcInvEulY = true;
}

void InventoryMenu::FadeIn() {
  _fadeIN = true;
  fadeTo(1);
}

void InventoryMenu::FadeOut() {
  _fadeIN = false;
  fadeTo(0);
}

// Unlike the items, the panel keeps the last interpolated alpha instead of the exact target.
void InventoryMenu::fadeTo(float alpha) {
  stopSequence(_FadeRoutine);
  _FadeRoutine = startSequence(fadeAlpha(
      alpha, kFadeSeconds, false, _isFading, [this] { return _renderer ? _renderer->materialColor().a : 0.0f; },
      [this](float a) { SetAlpha(a); }));
}

void InventoryMenu::SetAlpha(float alpha) {
  if (Renderer* r = _renderer.get()) r->setAlpha(alpha);
}

GLOAM_REGISTER(InventoryMenu) {
  type.base<Behaviour>()
      .method("FadeIn", &InventoryMenu::FadeIn)
      .method("FadeOut", &InventoryMenu::FadeOut)
      .method("SetAlpha", &InventoryMenu::SetAlpha);
}

}  // namespace gloam
