/*
 * Keeps at most one item for the player and carries out what other behaviours ask of the hand.
 * NewItem makes room through DropItem and then passes to EquipItem; _itemInHand is the state these
 * methods share, and an empty one turns the item calls into no-ops or a false answer. Hiding,
 * grabbing and using are passed on to the held item, while arm poses go to the animator below the
 * hand. onStart has to run first, because it finds the slot, the animator and the floor layers.
 */
#include "game/interaction/Hand.h"

#include "game/interaction/HeldWeapon.h"
#include "game/interaction/Shoulder.h"
#include "game/interaction/objItemHands.h"
#include "runtime/animation/animator.h"
#include "runtime/content/registry.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/physics/physics.h"

namespace gloam {

namespace {
const Vector3 kHiddenOffset{0, -0.15f, -0.1f};
constexpr float kSlowSpeedDivisor = 1.7f;
constexpr const char* kShootStates[] = {"Hand_Shoot1", "Hand_Shoot2", "Hand_Shoot3"};
}  // namespace

void Hand::onStart() {
  origspeed = speed;
  // With the default speed of 9 this gives about 5.29.
  slowspeed = speed / kSlowSpeedDivisor;
  anim = object()->getComponentInChildren<Animator>(true);
  _OriginalPosition = object()->localPosition();
  _HiddenPosition = _OriginalPosition + kHiddenOffset;
  // Target and position start at the same hidden spot, so onFixedStep holds the hand there until
  // _TargetPosition changes.
  _TargetPosition = _HiddenPosition;
  object()->setLocalPosition(_TargetPosition);
  _handSlot = object()->findChild("Slot");
  _layers = LayerMask::of({"Default"});
  _Shoulder = object()->getComponentInParent<Shoulder>();
}

void Hand::onFixedStep() {
  // Covers a share of the remaining distance, so the hand slows as it arrives: at speed 9 a step
  // of 0.02 seconds closes 18% of the gap.
  object()->setLocalPosition(Vector3::lerp(object()->localPosition(), _TargetPosition, Time::deltaTime() * speed));
}

void Hand::NewItem(objItemHands* _item) {
  if (!_item || _item->IsBusy()) return;
  // The new item is tested for being busy first, so a refused one never costs the player the held
  // one. If the held item cannot be dropped here, the hand keeps it and the new one is turned
  // down.
  if (_itemInHand && !DropItem()) return;
  EquipItem(_item);
}

void Hand::EquipItem(objItemHands* _item) {
  if (_itemInHand) return;
  _itemInHand = _item;
  // Without a child named "Slot" the item hangs from the hand itself.
  _item->object()->setParent(_handSlot ? _handSlot.get() : object(), true);
  _item->Pickup();
}

// Only onto a floor within reach below, and not into a wall.
bool Hand::DropItem() {
  objItemHands* item = _itemInHand.get();
  // An empty hand also answers false, which is why NewItem asks for a drop only when something is
  // held.
  if (!item) return false;
  const bool floorBelow =
      Physics::raycast(item->object()->position(), Vector3::down(), kDropRayLength, _layers, QueryTriggers::Ignore).has_value();
  if (!floorBelow || item->IsColliding()) return false;
  item->Drop();
  _itemInHand = nullptr;
  return true;
}

bool Hand::CheckForItem() const { return _itemInHand.get() != nullptr; }

bool Hand::CheckForItemName(const std::string& _itemname) {
  return CheckForItem() && _itemInHand->object()->name == _itemname;
}

void Hand::GrabItem(const std::string& name) {
  if (CheckForItemName(name)) _itemInHand->Grab();
}

void Hand::ExitGrabItem() {
  if (objItemHands* item = _itemInHand.get()) item->ExitGrab();
}

// The hand holds one item, so the name is not looked at.
void Hand::UseItem(const std::string&, bool _useUp) {
  objItemHands* item = _itemInHand.get();
  if (!item) return;
  if (_useUp) {
    item->UseUp();
    _itemInHand = nullptr;
  } else if (!item->Use()) {
    // A false answer from Use means the item has left the hand, just as after UseUp; true keeps it
    // held.
    _itemInHand = nullptr;
  }
}

bool Hand::Shoot(SceneObject* _enemy) {
  if (!CheckForGun()) return false;
  SceneObject* player = findWithTag("Playr");
  // The weapon is looked up under the player on each call and is not taken from _itemInHand, which
  // only has to be filled.
  HeldWeapon* gun = player ? player->getComponentInChildren<HeldWeapon>(true) : nullptr;
  return gun && gun->FireAt(_enemy);
}

void Hand::AimEnemy() {
  if (CheckForItem()) Animation_Hold();
}

void Hand::Hide() {
  if (objItemHands* item = _itemInHand.get()) item->Hide();
}

void Hand::Show() {
  if (objItemHands* item = _itemInHand.get()) item->Show();
}

void Hand::crossFade(const char* state, float seconds) {
  if (anim) anim->crossFadeInSeconds(state, seconds);
}

void Hand::Animation_Hold() { crossFade("Hand_Hold", 0.1f); }
void Hand::Animation_Push() { crossFade("Hand_Push", 0.04f); }
void Hand::Animation_Grab() { crossFade("Hand_Grab", 0.03f); }
void Hand::Animation_Look() { crossFade("Hand_Look", 0.03f); }
void Hand::Animation_Show() { crossFade("Hand_Show", 0.03f); }
void Hand::Animation_Press() { crossFade("Hand_Press", 0.03f); }
void Hand::Animation_Idle() { crossFade("Hand_Idle", 0.04f); }
void Hand::Animation_Reload() { crossFade("Hand_Reload", 0.005f); }
// The upper bound must match the number of entries in kShootStates.
void Hand::Animation_Shoot() { crossFade(kShootStates[Random::range(0, 3)], 0.001f); }

GLOAM_REGISTER(Hand) {
  type.base<Behaviour>()
      .field("speed", &Hand::speed)
      .method("Hide", &Hand::Hide)
      .method("Show", &Hand::Show)
      .method("AimEnemy", &Hand::AimEnemy)
      .method("Animation_Hold", &Hand::Animation_Hold)
      .method("Animation_Push", &Hand::Animation_Push)
      .method("Animation_Grab", &Hand::Animation_Grab)
      .method("Animation_Look", &Hand::Animation_Look)
      .method("Animation_Show", &Hand::Animation_Show)
      .method("Animation_Press", &Hand::Animation_Press)
      .method("Animation_Idle", &Hand::Animation_Idle)
      .method("Animation_Reload", &Hand::Animation_Reload)
      .method("Animation_Shoot", &Hand::Animation_Shoot);
}

}  // namespace gloam
