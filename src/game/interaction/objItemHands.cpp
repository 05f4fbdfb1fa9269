/*
 * Moves an item between the level and the hand by switching its body between kinematic and
 * simulated, its colliders between trigger and solid, and its local pose by timed glides. Pickup
 * and Drop begin and end the holding, while Grab and ExitGrab take the item to its presenting pose
 * and back. Glides all start in LerpToPosition, which ends the one before, so _isLerping describes
 * a single glide. The last use hands over to EndUsedItem, which waits on useClipOver and fadeOver
 * before it destroys the object.
 */
#include "game/interaction/objItemHands.h"

#include "game/interaction/Hand.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/ItemMotion.h"
#include "game/interaction/UsedItemEnd.h"
#include "runtime/animation/animator.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/render/renderer.h"

namespace gloam {

namespace {
constexpr float kHandItemGrabForward = 0.1f;
constexpr int kHandItemLayerUI = 5;
}  // namespace

void objItemHands::onCreate() {
  _originalParent = object()->parent();
  // Only colliders on the object itself are gathered, whereas the renderer, animator and
  // interactable may sit on a child.
  for (Collider* c : object()->getComponents<Collider>()) _Colliders.emplace_back(c);
  _body = getComponent<PhysicsBody>();
  if (!_body) _body = object()->addComponent<PhysicsBody>();
  _Renderer = getComponent<Renderer>();
  if (!_Renderer) _Renderer = object()->getComponentInChildren<Renderer>(true);
  _animator = object()->getComponentInChildren<Animator>(true);
  _Interactable = object()->getComponentInChildren<Interactable>(true);
}

void objItemHands::onStart() {
  if (SceneObject* player = findWithTag("Playr")) _hand = player->getComponentInChildren<Hand>(true);
}

void objItemHands::Action() {
  if (_hand) _hand->NewItem(this);
}

void objItemHands::Pickup() {
  _body->isKinematic = true;
  _body->setVelocity(Vector3::zero());
  if (_Interactable) _Interactable->DestroyIcon();
  crossFade("GrabIdle", 0.3f);
  // Zeroed before the colliders become triggers, so overlaps from an earlier holding don't count
  // in this one.
  _CollisionCount = 0;
  setTriggers(true);
  LerpToPosition(_HandPosition, _HandRotation, _lerpTime);
}

// The item falls from where it was held; its new icon stays where the item left the hand.
void objItemHands::Drop() {
  // A put-back still waiting from ExitGrab would otherwise start a glide to the hand pose after
  // the item was let go.
  stopSequence(_LerpLatencyRoutine);
  object()->setParent(_originalParent.get(), true);
  LerpStop();
  _body->isKinematic = false;
  _body->setVelocity(Vector3::zero());
  if (_Interactable) _Interactable->GenerateIcon(false);
  crossFade("Idle", 0.3f);
  setTriggers(false);
}

// The grab offset adds to the hand position, but the grab rotation replaces the hand's: a hand
// position of (0, 0, 0.5) and an offset of (0, 0.2, 0) give (0, 0.2, 0.6).
void objItemHands::Grab() {
  LerpToPosition(_HandPosition + Vector3(0, 0, kHandItemGrabForward) + _GrabPosition, _GrabRotation, _lerpTime);
}

// The wait starts over on each call, and a Grab during it cancels the put-back through
// LerpToPosition.
void objItemHands::ExitGrab() {
  stopSequence(_LerpLatencyRoutine);
  _LerpLatencyRoutine = startSequence(PutBackAfterDelay());
}

Sequence objItemHands::PutBackAfterDelay() {
  co_await seconds(kPutBackDelay);
  LerpToPosition(_HandPosition, _HandRotation, _lerpTime);
}

bool objItemHands::useClipOver() const { return !_animator || _animator->currentStateName() != "Use"; }

bool objItemHands::fadeOver() const { return !_isFading; }

// A counter of zero or less means unlimited uses. Starting at 3, two uses count down to 1 and
// answer true; the third starts the item's end and answers false.
bool objItemHands::Use() {
  crossFade("Use", 0.01f);
  if (_useableCounter <= 0) return true;
  if (_useableCounter == 1) {
    startSequence(EndUsedItem(*this));
    return false;
  }
  --_useableCounter;
  return true;
}

// Ends the item whatever its counter says, even one with unlimited uses.
void objItemHands::UseUp() {
  crossFade("Use", 0.01f);
  startSequence(EndUsedItem(*this));
}

void objItemHands::LerpToPosition(Vector3 _toPosition, Vector3 _toRotation, float inTime) {
  stopSequence(_LerpLatencyRoutine);
  stopSequence(_MoveRoutine);
  _isLerping = true;
  _MoveRoutine = startSequence(glideLocalPose(object(), {_toPosition, _toRotation}, false, inTime, _isLerping));
}

void objItemHands::LerpStop() {
  stopSequence(_MoveRoutine);
  // Cleared here so that IsBusy doesn't go on reporting a glide that was cut short.
  _isLerping = false;
}

void objItemHands::FadeIn() { fadeTo(1); }

void objItemHands::FadeOut() { fadeTo(0); }

void objItemHands::fadeTo(float alpha) {
  stopSequence(_FadeRoutine);
  // An item that never had a renderer starts no fade, so _isFading stays false and the used item's
  // end goes straight on.
  if (!_Renderer) return;
  _FadeRoutine = startSequence(fadeAlpha(
      alpha, kFadeSeconds, true, _isFading, [this] { return _Renderer ? _Renderer->materialColor().a : 0.0f; },
      [this](float a) { SetAlpha(a); }));
}

void objItemHands::SetAlpha(float aValue) {
  if (Renderer* r = _Renderer.get()) r->setAlpha(aValue);
}

void objItemHands::Hide() {
  if (_Renderer) _Renderer->setEnabled(false);
}

void objItemHands::Show() {
  if (_Renderer) _Renderer->setEnabled(true);
}

void objItemHands::setTriggers(bool triggers) {
  for (auto& c : _Colliders)
    if (c) c->isTrigger = triggers;
}

void objItemHands::EnableIsTrigger() {
  // Trigger colliders don't rest on anything, so with gravity left on the item would sink through
  // the floor.
  _body->useGravity = false;
  _body->setVelocity(Vector3::zero());
  setTriggers(true);
}

void objItemHands::EnableColliders() {
  for (auto& c : _Colliders)
    if (c) c->setEnabled(true);
}

void objItemHands::SetLayerUI() {
  object()->layer = kHandItemLayerUI;
  for (const auto& child : object()->children()) child->layer = kHandItemLayerUI;
}

void objItemHands::crossFade(const char* state, float seconds) {
  if (_animator) _animator->crossFadeInSeconds(state, seconds);
}

// Only solid level geometry keeps a held item from being dropped.
bool objItemHands::countsAsSolid(const Collider& other) const {
  const std::string& tag = other.object()->tag();
  return !other.isTrigger && tag != "AvCollider" && tag != "Playr" && tag != "InteractionHint";
}

void objItemHands::onTriggerEnter(Collider& other) {
  if (countsAsSolid(other)) ++_CollisionCount;
}

void objItemHands::onTriggerExit(Collider& other) {
  // The exit may belong to an overlap that began before Pickup zeroed the count; the guard keeps
  // the count from going negative.
  if (countsAsSolid(other) && _CollisionCount > 0) --_CollisionCount;
}

GLOAM_REGISTER(objItemHands) {
  type.base<Behaviour>()
      .field("_HandPosition", &objItemHands::_HandPosition)
      .field("_HandRotation", &objItemHands::_HandRotation)
      .field("_GrabPosition", &objItemHands::_GrabPosition)
      .field("_GrabRotation", &objItemHands::_GrabRotation)
      .field("_useableCounter", &objItemHands::_useableCounter)
      .field("_lerpTime", &objItemHands::_lerpTime)
      .method("Action", &objItemHands::Action)
      .method("Hide", &objItemHands::Hide)
      .method("Show", &objItemHands::Show)
      .method("FadeIn", &objItemHands::FadeIn)
      .method("FadeOut", &objItemHands::FadeOut)
      .method("SetAlpha", &objItemHands::SetAlpha)
      .method("LerpStop", &objItemHands::LerpStop)
      .method("EnableIsTrigger", &objItemHands::EnableIsTrigger)
      .method("EnableColliders", &objItemHands::EnableColliders)
      .method("SetLayerUI", &objItemHands::SetLayerUI);
}

}  // namespace gloam
