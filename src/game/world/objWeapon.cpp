/*
 * Moves an item into the object tagged ItemTray and later removes it from the world. Action starts
 * a sequence that reparents the item and records both ends of the glide; the fixed step then sets
 * the pose from the elapsed time until the duration is over. DestroyThisItem ends the glide and
 * destroys the object half a second later.
 */
#include "game/world/objWeapon.h"

#include <algorithm>

#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/render/renderer.h"

namespace gloam {

GLOAM_REGISTER(objWeapon) {
  type.base<Behaviour>()
      .field("flytoPos", &objWeapon::flytoPos)
      .field("pickupRotation", &objWeapon::pickupRotation)
      .field("lerpSpeed", &objWeapon::lerpSpeed)
      .method("Action", &objWeapon::Action)
      .method("DestroyThisItem", &objWeapon::DestroyThisItem);
}

namespace {
constexpr int kUiLayer = 5;
}  // namespace

void objWeapon::onStart() {
  renderer_ = getComponent<Renderer>();
  collider_ = getComponent<Collider>();
  if (!renderer_ || !collider_) {
    Log::write("Renderer or Collider is missing on Item!");
    World::current().destroy(this);
  }
}

void objWeapon::Action() {
  if (renderer_ && collider_) startSequence(FlyToTray());
}

Sequence objWeapon::FlyToTray() {
  SceneObject* tray = findWithTag("ItemTray");
  // A tray that already has a child takes no further item.
  if (!tray || tray->childCount() > 0) co_return;
  SceneObject& self = *object();
  collider_->setEnabled(false);
  self.setParent(tray, true);
  self.layer = kUiLayer;
  // Read after the reparenting, because the glide and flytoPos are in the tray's local space.
  _startPosition = self.localPosition();
  _endPosition = flytoPos;
  // At the default speed of 1.7, a distance of 3.4 takes 2 seconds.
  timeTakenDuringLerp = Vector3::distance(_startPosition, _endPosition) / lerpSpeed;
  _startRotation = self.localEulerAngles();
  _endRotation = pickupRotation;
  _timeStartedLerping = static_cast<float>(Time::time());
  _isLerping = true;
  co_await nextFrame();
}

// Euler angles are blended one by one and without wrapping, as authored.
void objWeapon::onFixedStep() {
  if (!_isLerping) return;
  const float elapsed = static_cast<float>(Time::time()) - _timeStartedLerping;
  const float t = timeTakenDuringLerp > 0 ? elapsed / timeTakenDuringLerp : 1;
  const float k = std::clamp(t, 0.0f, 1.0f);
  object()->setLocalPosition(Vector3::lerp(_startPosition, _endPosition, k));
  object()->setLocalEulerAngles(_startRotation + (_endRotation - _startRotation) * k);
  if (t >= 1) _isLerping = false;
}

void objWeapon::DestroyThisItem() {
  // Stopped before the parent changes: the recorded end points are local to the tray and would be
  // applied in the wrong space.
  _isLerping = false;
  object()->setParent(object()->root(), true);
  startSequence(RemoveRoutine());
}

Sequence objWeapon::RemoveRoutine() {
  co_await seconds(0.5f);
  World::current().destroy(object());
}

}  // namespace gloam
