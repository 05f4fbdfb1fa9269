/*
 * Turns what the centre of the view hits into a focus state and routes the action input by it.
 * focusSearch() feeds Recognize(), which fills lastRecognized, _lRI and _actionAllowed; Action()
 * works on those until Deselect() clears them together. In the head-gaze mode the AutoClick
 * sequence calls Action() in place of a button. carriedObject switches the watch mode: while it is
 * set no new focus forms and the physics steps glide the object, with _Watching telling whether it
 * heads for the slot or for home. The VR pause and the fixed camera work as enter and exit calls
 * that must be paired.
 */
#include "game/interaction/Interactions.h"

#include "game/core/Settings.h"
#include "game/core/StageProgress.h"
#include "game/interaction/Hand.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/Inventory.h"
#include "game/interaction/TypeLookup.h"
#include "game/player/Player.h"
#include "game/player/Reticle.h"
#include "game/player/ReticleSprite.h"
#include "game/player/TouchControls.h"
#include "game/player/Underline.h"
#include "game/player/VRMovement.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics.h"
#include "runtime/render/camera.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/widget.h"
#include "runtime/xr/headset_controller.h"
#include "runtime/xr/xr.h"

namespace gloam {

namespace {

// Longer than either reach on purpose: the ray only finds the object, and focusSearch() then
// compares the distance with the limit for its tag.
constexpr float kFocusRayLength = 100;
constexpr int kLayerDefault = 0;
constexpr int kLayerUI = 5;
constexpr const char* kHintTag = "InteractionHint";
// The pointer number of the VR gaze among the interface's pointers (mouse 0, touches from 1).
constexpr int kGazePointerId = 1000;
const Color kWatchedTint{240.0f / 255, 240.0f / 255, 240.0f / 255, 1};

// The order matters: InputMode is a plain int compared with these values, and onFrame() feeds the
// gaze pointer for the whole range from kHeadGaze (2) to kHeadset (5).
enum InputModes { kDeveloper, kTouchscreen, kHeadGaze, kVRTouch, kVRGamepad, kHeadset };

// Shared by onStart() and ModForPauseExit(), so leaving the pause brings back the same mask the
// controller started with.
int focusLayers() { return LayerMask::of({"Default", "Enemies", "Tool", "Ignore Player"}); }

// Watched objects go to the interface layer, which the focus ray does not see; hint markers under
// them are hidden instead.
void setWatchedLook(SceneObject& object, bool watched) {
  object.layer = watched ? kLayerUI : kLayerDefault;
  // Only direct children follow the object's layer; deeper descendants keep theirs.
  for (const auto& child : object.children()) {
    if (child->tag() != kHintTag) {
      child->layer = object.layer;
      continue;
    }
    if (auto* r = child->getComponentInChildren<Renderer>(true)) r->setEnabled(!watched);
  }
}

}  // namespace

// The collaborators come first, because setTouchLayout() does nothing until _TouchControls has
// been found.
void Interactions::onStart() {
  findCollaborators();
  layerMasks = focusLayers();
  setTouchLayout(&TouchControls::Mode_Standard);
  if (SceneObject* management = findWithTag("Management")) _Management = management->getComponent<StageProgress>();
  // An assigned slot is kept if it is active in the scene; otherwise it is looked up by path under
  // this object's parent. Without a slot the watch mode still starts, but LookAtObject() then
  // leaves the object under its old parent.
  if (!_WatchSlot || !_WatchSlot->activeInScene()) {
    SceneObject* parent = object()->parent();
    _WatchSlot = parent ? parent->findChild("WatchArm/WatchSlot") : nullptr;
    if (!_WatchSlot) Log::write("WatchSlot missing! Watching objects is broken!");
  }
  if (SceneObject* settingsObject = findWithTag("Settings"))
    if (const Settings* settings = settingsObject->getComponent<Settings>()) {
      // The keyboard's action key (E) that the developer controls set stays; the settings carry
      // the gamepad's.
      if (!settings->developerControls || settings->useVR) btnFire1 = static_cast<Key>(settings->btnFire1);
      VRMode = settings->useVR;
    }
}

// The reticle and the name line sit under the camera in the player template, so they are looked
// for among this object's children first and then anywhere under the player.
void Interactions::findCollaborators() {
  if (!cam) cam = Camera::main();
  _Player = object()->getComponentInParent<Player>();
  const SceneObject* player = _Player ? _Player->object() : object();
  _Hand = player->getComponentInChildren<Hand>(true);
  _Inventory = player->getComponentInChildren<Inventory>(true);
  // Keeps a reference that is already assigned and searches only for an empty one, this object's
  // subtree before the player's.
  auto near = [&]<class T>(Ref<T>& out) {
    if (out) return;
    out = object()->getComponentInChildren<T>(true);
    if (!out) out = player->getComponentInChildren<T>(true);
  };
  near(_ReticleSprite);
  near(_Reticle);
  near(myUnderline);
  myAutoWalk = object()->getComponentInParent<VRMovement>();
  _TouchControls = player->getComponentInChildren<TouchControls>(true);
}

// The focus is settled before the input is read, so an action meets what is in view this frame and
// not the target of the last one.
void Interactions::onFrame() {
  focusSearch();
  if (actionInput()) Action();
  if (InputMode >= kHeadGaze && InputMode <= kHeadset) feedGazePointer();
  if (carriedObject && _LookObjDropable && rotateOnPickup) RotateLookObject();
}

void Interactions::focusSearch() {
  std::optional<RaycastHit> found;
  if (const Camera* view = cam.get()) {
    const Ray ray = view->viewportPointToRay({0.5f, 0.5f, 0});
    found = Physics::raycast(ray.origin, ray.direction, kFocusRayLength, layerMasks);
  }
  // A carried object blocks focus for as long as it is set, including its way home. Having no
  // camera ends here too, since found then stays empty.
  if (!found || carriedObject) {
    Deselect();
    return;
  }
  hit = *found;
  SceneObject* target = hit.object;
  const bool inFocusNow = _inFocus && lastRecognized.get() == target;
  // The limit depends on the tag: with the default reaches, an interactable 2 units away is beyond
  // 1.85 and clears the focus, while an enemy at the same distance is within 15.
  if (target->tag() == Interactable::kTag && hit.distance <= _interactionDistance) {
    // A failed lock condition is looked at again every frame, so a change of what the player
    // carries turns the reticle at once.
    const bool negative = _ReticleSprite && _ReticleSprite->_Status == ReticleSprite::kNegative;
    // Recognising anew also restarts the auto-click timer, so gazing at a locked object does not
    // click while the reticle stays negative.
    if (!inFocusNow || negative) Recognize(target);
  } else if (target->tag() == "Enemy" && hit.distance <= _enemyDistance) {
    // Once per focus, although an enemy also gets the negative reticle: repeating it each frame
    // would restart the auto-click timer before it could run out.
    if (!inFocusNow) Recognize(target);
  } else {
    Deselect();
  }
}

bool Interactions::actionInput() {
  switch (InputMode) {
    case kDeveloper:
    case kTouchscreen:
    case kVRGamepad: return btnFire1 != Key::None && Input::keyDown(btnFire1);
    // There is no button to poll here: this turns the auto-click on and reports no press, leaving
    // Action() to the sequence that recognition starts.
    case kHeadGaze: VRAutoClick = true; return false;
    case kVRTouch: return Input::pointerDown();
    case kHeadset: {
      const HeadsetController* pad = XR::controller();
      return pad && pad->trigger().down;
    }
    default: return false;
  }
}

// The mode's action button, held; in the head-gaze mode none.
bool Interactions::actionHeld() const {
  switch (InputMode) {
    case kVRTouch: return Input::pointerHeld();
    case kVRGamepad: return btnFire1 != Key::None && Input::key(btnFire1);
    case kHeadset: {
      const HeadsetController* pad = XR::controller();
      return pad && pad->trigger().held;
    }
    default: return false;
  }
}

// The VR menus are world-space canvases: the gaze is their pointer. It presses with the mode's
// action button, or in the head-gaze mode by resting on a widget for the auto-click time, which
// clicks once per rest.
void Interactions::feedGazePointer() {
  UiSystem* ui = UiSystem::of(object()->world());
  const Camera* view = cam.get();
  if (!ui || !view) return;
  const Ray ray = view->viewportPointToRay({0.5f, 0.5f, 0});
  ui::PointerContact gaze;
  gaze.id = kGazePointerId;
  gaze.hasRay = true;
  gaze.rayOrigin = ray.origin;
  gaze.rayDirection = ray.direction;
  bool down = actionHeld();
  if (InputMode == kHeadGaze) {
    Widget* under = ui->widgetAt(gaze);
    // A change of widget, or leaving one for empty space, restarts the rest; that frame itself
    // adds no time.
    if (under != _gazeWidget.get()) {
      _gazeWidget = under;
      _gazeDwell = 0;
      _gazeClicked = false;
    } else if (under && !_gazeClicked) {
      // With speed 1 and the default 1.3 seconds, frames of 0.02 s press after about 65 counted
      // frames. Once _gazeClicked is set this branch is skipped, so down falls back to false until
      // the gaze moves to another widget.
      _gazeDwell += Time::deltaTime() * speed;
      // Down for the frame the time is reached, up the next: one click.
      down = _gazeDwell >= VRAutoclickTime;
      _gazeClicked = down;
    }
  }
  gaze.down = down;
  ui->addPointer(gaze);
}

void Interactions::Recognize(SceneObject* trans) {
  // Must run before the new target is stored, as Deselect() empties the very fields set below; it
  // also stops the previous target's timer and ends its highlight.
  if (_inFocus) Deselect();
  // Holds the object the ray hit, even when the interactable is found on its parent, because
  // focusSearch() compares it with the next hit.
  lastRecognized = trans;
  _inFocus = true;
  Interactable* interactable = trans->getComponent<Interactable>();
  if (!interactable && trans->parent()) interactable = trans->parent()->getComponent<Interactable>();
  if (interactable) {
    // Watchable objects cannot be acted on by gaze alone.
    if (!(VRAutoClick && componentByTypeName(*interactable->object(), "objWatchable"))) Recognition(interactable);
    return;
  }
  if (trans->tag() == "Enemy") recogniseEnemy();
}

// Without a gun the enemy only changes the reticle: no aiming, no timer, and walking goes on.
void Interactions::recogniseEnemy() {
  if (!_Hand || !_Hand->CheckForGun()) {
    ReticlePositive(false);
    return;
  }
  ReticleEnemy(true);
  _Hand->AimEnemy();
  // The second argument releases the focus after the shot, so an enemy still in view is recognised
  // again and a new timer starts: steady gaze gives repeated fire.
  if (VRAutoClick) CRAutoClick = startSequence(AutoClick(true, true));
  stopVRWalking();
}

// Deselect() gives allowMovement back, but does not set the walker moving again.
void Interactions::stopVRWalking() {
  if (!myAutoWalk) return;
  myAutoWalk->allowMovement = false;
  if (myAutoWalk->moveForward) myAutoWalk->SetMove(false);
}

// Decides name line, reticle and permission together. The timer may start before the lock is
// judged, since Action() reads _actionAllowed only when the wait is over.
void Interactions::Recognition(Interactable* _Interactable) {
  _lRI = _Interactable;
  _Interactable->ReticleFocus();
  if (VRMode) {
    if (VRAutoClick) CRAutoClick = startSequence(AutoClick(false, false));
    if (!_Interactable->interactOnCollision) stopVRWalking();
  }
  bool allowed = false;
  if (!_Interactable->locked) {
    showName(_Interactable->_Name);
    // Touch-triggered objects act when the avatar walks into them, not on the action input.
    allowed = !_Interactable->interactOnCollision;
    // A touch-triggered object gets the positive reticle too, but with false, so the touch layout
    // does not change to the interact one.
    ReticlePositive(allowed);
  } else if (lockConditionMet(*_Interactable)) {
    showName(_Interactable->_UnlockText);
    ReticlePositive(true);
    allowed = true;
  } else {
    showName(_Interactable->_Name);
    ReticleNegative();
  }
  if (myUnderline) myUnderline->ShowText();
  _actionAllowed = allowed;
}

// An object that needs both an item and a stage is judged here by the item alone; its own action
// checks both.
bool Interactions::lockConditionMet(const Interactable& interactable) {
  if (interactable.dependOnItem) return CheckInvAndHandsForItem(interactable.itemName);
  return _Management && interactable.stageNumber == _Management->CurrentStage();
}

// Unchanged text is not handed over again: a locked object is recognised anew every frame.
void Interactions::showName(const std::string& text) {
  Underline* underline = myUnderline.get();
  if (!underline || (underline->tex && underline->tex->text == text)) return;
  underline->UpdateText(text);
}

// The hand is asked before the inventory and the first holder wins, so an item in both is
// presented by the hand alone. Deselect() calls ExitGrabItem() on both keepers to end this.
bool Interactions::CheckInvAndHandsForItem(const std::string& UnlockItem) {
  for (ItemKeeper* keeper : {static_cast<ItemKeeper*>(_Hand.get()), static_cast<ItemKeeper*>(_Inventory.get())}) {
    if (!keeper || !keeper->CheckForItemName(UnlockItem)) continue;
    keeper->GrabItem(UnlockItem);
    return true;
  }
  return false;
}

// Can be called every frame: the release runs only while something is in focus, and only the
// hiding of the name line is repeated.
void Interactions::Deselect() {
  if (_inFocus) {
    stopSequence(CRAutoClick);
    if (Interactable* focused = _lRI.get()) focused->ReticleDeFocus();
    _lRI = nullptr;
    _actionAllowed = false;
    lastRecognized = nullptr;
    _inFocus = false;
    ReticleIdle();
    if (_Inventory) _Inventory->ExitGrabItem();
    if (_Hand) _Hand->ExitGrabItem();
    if (myAutoWalk) myAutoWalk->allowMovement = true;
  }
  if (myUnderline) myUnderline->HideText();
}

// The order of the cases is the priority: a carried object takes the input whole, then the focus,
// and only with neither is the held item dropped. A focused object that refuses the action
// therefore does not make the player drop anything.
void Interactions::Action() {
  if (carriedObject) {
    // Refused during the first 0.7 s after pick-up, when _LookObjDropable is false, and during the
    // glide home, when _Watching is false.
    if (_LookObjDropable && _Watching) DropLookObject();
    return;
  }
  if (_inFocus) {
    Interactable* focused = _lRI.get();
    if (focused && _actionAllowed && !focused->interactOnCollision) {
      Log::write("Interactions:Action");
      focused->Action();
      // Releasing the focus makes the next frame recognise the object afresh, so its name, lock
      // and reticle reflect what the action changed.
      Deselect();
      return;
    }
    SceneObject* enemy = lastRecognized.get();
    // The hit is delivered only if Shoot() reports success; the enemy is reached through its type
    // and method names, not through a header.
    if (enemy && componentByTypeName(*enemy, "Enemy") && _Hand && _Hand->Shoot(enemy)) {
      EventArg strength;
      strength.kind = EventArg::Kind::Int;
      strength.i = 1;
      invokeMethod(*enemy, "Enemy", "GetHit", strength);
    }
    return;
  }
  Log::write("No Object in focus");
  if (_Hand && _Hand->CheckForItem()) _Hand->DropItem();
}

Sequence Interactions::AutoClick(bool FastMode, bool _deselect) {
  // The fast wait is 1.3 / 3.55, about 0.37 s at speed 1. The length is worked out once, so a
  // later change of speed does not alter a wait already running.
  co_await seconds(FastMode ? VRAutoclickTime / kAutoClickFastDivisor / speed : VRAutoclickTime / speed);
  Log::write("AutoClick!");
  Action();
  if (_deselect) Deselect();
}

// --- watch mode ------------------------------------------------------------------------------------

void Interactions::LookAtObject(SceneObject* trans, bool _rotate) {
  if (!trans) return;
  rotateOnPickup = _rotate;
  if (_Player) _Player->DisableControls(false);
  if (_Reticle) _Reticle->HideReticle();
  carriedObject = trans;
  _Watching = true;
  _WatchOriginalParent = trans->parent();
  // Read before the object is reparented: these are local to the original parent, which is what
  // the glide home needs.
  origPickPos = trans->localPosition();
  origPickRot = trans->localRotation();
  aimWatchArm();
  if (_WatchSlot) trans->setParent(_WatchSlot.get(), true);
  if (auto* r = trans->getComponentInChildren<Renderer>(true)) {
    _OriginalPickupObjectColor = r->materialColor();
    r->setMaterialColor(kWatchedTint);
  }
  setWatchedLook(*trans, true);
  trans->setLocalRotation(Quaternion::identity());
  startSequence(AllowDropAfterDelay());
}

// Until the delay has passed, the object can neither be dropped by Action() nor turned by
// onFrame().
Sequence Interactions::AllowDropAfterDelay() {
  _LookObjDropable = false;
  co_await seconds(kWatchDropDelay);
  _LookObjDropable = true;
}

void Interactions::DropLookObject() {
  SceneObject* watched = carriedObject.get();
  if (!watched) return;
  rotateOnPickup = false;
  // The parent returns before the glide starts, because origPickPos and origPickRot are local to
  // it.
  watched->setParent(_WatchOriginalParent.get(), true);
  if (auto* r = watched->getComponentInChildren<Renderer>(true)) r->setMaterialColor(_OriginalPickupObjectColor);
  if (_Player) _Player->EnableControls();
  setTouchLayout(&TouchControls::Mode_Standard);
  if (_Reticle) _Reticle->ShowReticle();
  stopSequence(_DropLookObjectRoutine);
  _DropLookObjectRoutine = startSequence(PutBackLookObject());
}

// The object glides back in the physics steps meanwhile; nothing comes into focus until it is home.
Sequence Interactions::PutBackLookObject() {
  // Cleared before Deselect(), whose ReticleIdle() leaves the touch layout alone while watching;
  // it also turns the glide in onFixedStep() towards home.
  _Watching = false;
  Deselect();
  co_await seconds(kWatchDropDelay);
  if (SceneObject* watched = carriedObject.get()) setWatchedLook(*watched, false);
  // Clearing this last ends the glide and lets focusSearch() recognise objects again.
  carriedObject = nullptr;
}

// The view may still turn while watching; the held object turns with it.
void Interactions::onAfterFrame() {
  if (_Watching) aimWatchArm();
}

// The watch slot hangs on an arm beside the head, which the pitch of the view does not reach: the
// arm turns as the view does, so that the watched object is held in front of it whatever the
// pitch. An arm that carries the camera (a slot put under it) already turns with it.
void Interactions::aimWatchArm() {
  SceneObject* slot = _WatchSlot.get();
  SceneObject* arm = slot ? slot->parent() : nullptr;
  const Camera* view = cam.get();
  // Turning an arm that carries the camera would turn the camera it copies from, adding rotation
  // on every call.
  if (!arm || !view || view->object()->isChildOf(arm)) return;
  arm->setRotation(view->object()->rotation());
}

void Interactions::onFixedStep() {
  SceneObject* watched = carriedObject.get();
  if (!watched) return;
  // The fraction of the remaining way covered per step: at a step of 0.02 s it is 40 * 0.02 = 0.8,
  // leaving a fifth each time, so the object settles well within the 0.7 s put-back delay.
  const float f = kWatchGlideRate * Time::deltaTime();
  if (_Watching) {
    // Only the position is pulled while watching; pulling the rotation as well would work against
    // RotateLookObject().
    watched->setLocalPosition(Vector3::slerp(watched->localPosition(), Vector3::zero(), f));
    return;
  }
  watched->setLocalPosition(Vector3::slerp(watched->localPosition(), origPickPos, f));
  watched->setLocalRotation(Quaternion::slerp(watched->localRotation(), origPickRot, f));
}

void Interactions::RotateLookObject() {
  if (SceneObject* watched = carriedObject.get())
    watched->rotateAround(watched->position(), watched->up(), kWatchTurnDegreesPerSecond * Time::deltaTime());
}

void Interactions::ResetWatchSlotPosition() {
  SceneObject* slot = _WatchSlot.get();
  if (!slot || !cam) return;
  // Parented first, since the offset that follows is meant in the camera's space: 0.9 ahead and
  // 0.1 below its centre.
  slot->setParent(cam->object(), true);
  slot->setLocalPosition({0, -0.1f, 0.9f});
  slot->setRotation(Quaternion::identity());
}

// --- fixed camera, VR pause --------------------------------------------------------------------------

void Interactions::FixedCam(SceneObject* target) {
  Log::write("FixedCam");
  DisableMovement();
  if (_Hand && _Hand->CheckForItem()) _Hand->Hide();
  SceneObject* head = cam ? cam->object()->parent() : nullptr;
  if (head && target) {
    // Saved as a local position, while the target's is a world one. A second call before
    // FixedCamOff() would overwrite it with the fixed spot.
    _HeadPosition = head->localPosition();
    head->setPosition(target->position());
    Vector3 e = head->localEulerAngles();
    // Half a turn from the present heading: a yaw of 30 becomes 210.
    e.y += 180;
    head->setLocalEulerAngles(e);
  }
  fixedCam = true;
}

void Interactions::FixedCamOff() {
  Log::write("ExitFixedCam");
  if (SceneObject* head = cam ? cam->object()->parent() : nullptr) head->setLocalPosition(_HeadPosition);
  if (_Hand && _Hand->CheckForItem()) _Hand->Show();
  EnableMovement();
  fixedCam = false;
}

void Interactions::ModForPauseEnter() {
  // Waits are divided by speed and the gaze time is multiplied by it, so both finish although game
  // time hardly advances: 1.3 s becomes 0.0000013 s of game time. Entering twice would multiply
  // the factor twice, so each call needs its ModForPauseExit().
  speed *= kVRPauseSpeedFactor;
  if (_ReticleSprite) _ReticleSprite->ModReticleVRPause();
  // Without the default and enemy layers the focus ray passes through the ordinary scene during
  // the pause.
  layerMasks = LayerMask::of({"Tool", "Ignore Player"});
}

void Interactions::ModForPauseExit() {
  speed /= kVRPauseSpeedFactor;
  if (_ReticleSprite) _ReticleSprite->ModReticleVRNormal();
  layerMasks = focusLayers();
}

void Interactions::DisableMovement() {
  if (_Player) _Player->DisableControls(false);
}

void Interactions::EnableMovement() {
  if (_Player) _Player->EnableControls();
}

// --- reticle looks ---------------------------------------------------------------------------------

void Interactions::setTouchLayout(void (TouchControls::*mode)()) {
  if (TouchControls* touch = _TouchControls.get()) (touch->*mode)();
}

// With false the current touch layout stays as it is; it is not reset.
void Interactions::ReticlePositive(bool _ShowHand) {
  if (_ReticleSprite) _ReticleSprite->PositiveReticle();
  if (_ShowHand) setTouchLayout(&TouchControls::Mode_Interact);
}

void Interactions::ReticleEnemy(bool _ShowHand) {
  if (_ReticleSprite) _ReticleSprite->NegativeReticle();
  if (_ShowHand) setTouchLayout(&TouchControls::Mode_Interact);
}

void Interactions::ReticleNegative() {
  if (_ReticleSprite) _ReticleSprite->NegativeReticle();
}

void Interactions::ReticleIdle() {
  if (_ReticleSprite) _ReticleSprite->IdleReticle();
  // While an object is watched the layout belongs to the watch mode, and focusSearch() calls
  // Deselect() throughout that time.
  if (!_Watching) setTouchLayout(&TouchControls::Mode_Standard);
}

// Same look as ReticleIdle(), but the touch layout is left untouched.
void Interactions::ReticleHighlight() {
  if (_ReticleSprite) _ReticleSprite->IdleReticle();
}

// ReticleShow() does not undo the layout set here; DropLookObject() puts the standard one back.
void Interactions::ReticleHide() {
  if (_ReticleSprite) _ReticleSprite->HideReticle();
  setTouchLayout(&TouchControls::Mode_Watching);
}

void Interactions::ReticleShow() {
  if (_ReticleSprite) _ReticleSprite->ShowReticle();
}

// Members are registered under these strings, so renaming one in C++ does not by itself change the
// name it is looked up by.
GLOAM_REGISTER(Interactions) {
  type.base<Behaviour>()
      .field("cam", &Interactions::cam)
      .field("_interactionDistance", &Interactions::_interactionDistance)
      .field("_enemyDistance", &Interactions::_enemyDistance)
      .field("myUnderline", &Interactions::myUnderline)
      .field("btnFire1", &Interactions::btnFire1)
      .field("InputMode", &Interactions::InputMode)
      .field("VRMode", &Interactions::VRMode)
      .field("VRAutoclickTime", &Interactions::VRAutoclickTime)
      .field("_WatchSlot", &Interactions::_WatchSlot)
      .method("Action", &Interactions::Action)
      .method("Deselect", &Interactions::Deselect)
      .method("DropLookObject", &Interactions::DropLookObject)
      .method("ResetWatchSlotPosition", &Interactions::ResetWatchSlotPosition)
      .method("FixedCam", &Interactions::FixedCam)
      .method("FixedCamOff", &Interactions::FixedCamOff)
      .method("ModForPauseEnter", &Interactions::ModForPauseEnter)
      .method("ModForPauseExit", &Interactions::ModForPauseExit)
      .method("DisableMovement", &Interactions::DisableMovement)
      .method("EnableMovement", &Interactions::EnableMovement)
      .method("ReticlePositive", &Interactions::ReticlePositive)
      .method("ReticleEnemy", &Interactions::ReticleEnemy)
      .method("ReticleNegative", &Interactions::ReticleNegative)
      .method("ReticleIdle", &Interactions::ReticleIdle)
      .method("ReticleHighlight", &Interactions::ReticleHighlight)
      .method("ReticleHide", &Interactions::ReticleHide)
      .method("ReticleShow", &Interactions::ReticleShow);
}

}  // namespace gloam
