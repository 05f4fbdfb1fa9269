/*
 * Runs the player character from creation to death. Creation gathers the camera rig, overlays,
 * faders and settings that the rest of the code uses, and most lookups may come back null, so
 * later steps test for that. Hits and healing change HP and pick a reaction by the value reached,
 * and a fatal hit freezes the controls and starts a stage sequence. Fades, blur, regain and the
 * crouching jump run as sequences spread over frames, sharing alive, isMoving and the camera. One
 * of the control set-ups has to run to switch on the movement behaviour for its mode.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "game/core/Settings.h"
#include "game/player/ControllerMovement.h"
#include "game/player/DeathAndRespawn.h"
#include "game/player/DependOnInputMode.h"
#include "game/player/ImageFade.h"
#include "game/player/MouseLook.h"
#include "game/player/OculusMovement.h"
#include "game/player/PlayerFocus.h"
#include "game/player/RBCharacterController.h"
#include "game/player/Reticle.h"
#include "game/player/ReticleSprite.h"
#include "game/player/TouchLook.h"
#include "game/player/TouchMovement.h"
#include "game/player/VRMovement.h"
#include "runtime/animation/animator.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/physics/character_controller.h"
#include "runtime/render/camera.h"
#include "runtime/xr/screen_fader.h"

namespace gloam {

namespace {

// Full health. The 3 in AutomaticRegain, the cases of the two reaction switches and the default of
// HP all assume this value, so they change together.
constexpr int kMaxHP = 4;
// CrouchTeleportRoutine waits one second after closing and after opening the eyes. A longer fade
// here needs longer waits there, or the jump comes before the view is dark.
constexpr float kEyesTime = 1.0f;
constexpr float kEyesFastTime = 0.1f;
constexpr float kBlurOnRadius = 0.0035f;
constexpr float kBlurOnTime = 5;
constexpr float kBlurOffTime = 8;
// Interpolation only closes part of the remaining gap each frame, so the fade counts as done once
// within this distance, 1/350 of the full blur radius.
constexpr float kBlurSnap = 0.00001f;
constexpr float kCrouchEyeHeight = 0.4f;
constexpr float kVRReachBonus = 0.45f;

// This helper and the ones below accept null and then do nothing or return null, so callers can
// pass on the result of a failed lookup directly.
Animator* animatorOf(SceneObject* o) { return o ? o->getComponent<Animator>() : nullptr; }

ImageFade* overlay(SceneObject* canvas, const char* name) {
  SceneObject* o = canvas ? canvas->findChild(name) : nullptr;
  return o ? o->getComponent<ImageFade>() : nullptr;
}

void fadeIn(ImageFade* fade) {
  if (fade) fade->FadeIn();
}

void fadeOut(ImageFade* fade) {
  if (fade) fade->FadeOut();
}

void crossFade(Animator* a, const char* state, float seconds) {
  if (a) a->crossFadeInSeconds(state, seconds);
}

// The settings keep key codes as plain numbers; the movement behaviour may hold them as keys.
template <class K>
void assignKey(K& to, int code) {
  // The number must already be a valid value of K, because the cast converts it without checking.
  to = static_cast<K>(code);
}

// Switches on a movement behaviour that already sits on the player and returns it for further
// set-up, or null when the player has none. Unlike attachToCamera it adds nothing.
template <class T>
T* enableMovement(SceneObject& player) {
  T* movement = player.getComponent<T>();
  if (movement) movement->setEnabled(true);
  return movement;
}

}  // namespace

// --- creation and frame -------------------------------------------------------------------------

void Player::onCreate() {
  SceneObject* camObject = findWithTag("MainCamera");
  cam = camObject ? camObject->getComponent<Camera>() : nullptr;
  _postProcessor = cam;
  if (camObject) {
    // The heading at creation is the reference that ResetCamera turns back to in VR.
    _initialCamY = camObject->eulerAngles().y;
    // The rig is nested: the camera sits under the eyes object, which sits under the head object.
    // Posture moves the eyes, and ResetCamera turns the head outside VR.
    _EyesTransform = camObject->parent();
    _HeadTransform = _EyesTransform ? _EyesTransform->parent() : nullptr;
    // Taken before any crouch, since Stand puts the eyes back at this height. _StandHeight below
    // does the same for the collider.
    if (_EyesTransform) _InitialYHeadPosition = _EyesTransform->localPosition().y;
  }

  _CC = getComponent<CharacterController>();
  _RBCC = getComponent<RBCharacterController>();
  _Interactions = object()->getComponentInChildren<PlayerFocus>();
  _Interface = object()->findChild("Interface");
  if (_CC) _StandHeight = _CC->height;

  SceneObject* fxCanvas = camObject ? camObject->findChild("FXCanvas") : nullptr;
  _DmgFX1 = overlay(fxCanvas, "Damage1");
  _DmgFX2 = overlay(fxCanvas, "Damage2");
  _DmgFX3 = overlay(fxCanvas, "Damage3");
  _ScreenFades.clear();
  for (ScreenFader* fader : object()->getComponentsInChildren<ScreenFader>()) {
    // The view stays black until the level's start-up opens the eyes.
    fader->cutTo(true);
    _ScreenFades.emplace_back(fader);
  }
  _Reticle = object()->getComponentInChildren<Reticle>();
  _ReticleSprite = _Reticle ? _Reticle->object()->getComponentInChildren<ReticleSprite>() : nullptr;

  SceneObject* settingsObject = findWithTag("Settings");
  _Settings = settingsObject ? settingsObject->getComponent<Settings>() : nullptr;
  SceneObject* body = object()->findChild("Body");
  // The body and camera animators and the touch controls are looked up only when settings exist
  // and VR is off. Otherwise these references keep what they held before.
  if (_Settings && !_Settings->useVR) {
    playrAnimator = animatorOf(body);
    camAnimator = animatorOf(_EyesTransform);
    _TouchControls = _Interface ? _Interface->findChild("TouchControls") : nullptr;
  }
  HandAnimator = animatorOf(object()->findChild("Body/Shoulder/Arm"));

  // The flag is read once, here. Changing it later neither starts nor stops the regain.
  if (_AutomaticHPRegain) startSequence(AutomaticRegain());
  // Clears the effect so that the first BlurOn starts from a radius of zero.
  if (Camera* c = _postProcessor) {
    c->blur = false;
    c->blurRadius = 0;
  }
}

void Player::onFrame() {
  // Without movement the animator speeds are left alone, which lets the speed of 1 set by
  // PlayAnimation last through a hit or death animation.
  if (!alive || !isMoving) return;
  float speed = _CC ? _CC->velocity().magnitude() : 0;
  // The bob follows the real speed: at 3 units per second and a factor of 0.5 the animators run at
  // 1.5, and a player who is held up by a wall has them stand still at 0.
  for (Animator* a : {playrAnimator.get(), camAnimator.get(), HandAnimator.get()})
    if (a) a->speed = speed * _HeadBobSpeed;
}

bool Player::usesVR() const { return _Settings && _Settings->useVR; }

// --- hits and health -----------------------------------------------------------------------------

int Player::adjustedDamage(int strength) const {
  // Difficulty 3 adds a point and difficulty 1 takes one off, but never turns a hit of 1 into
  // nothing. A strength of 2 costs 3 HP on difficulty 3, 1 HP on difficulty 1 and 2 HP otherwise.
  int damage = strength;
  if (!_Settings) return damage;
  if (_Settings->difficulty == 3) ++damage;
  if (_Settings->difficulty == 1 && damage > 1) --damage;
  return damage;
}

// An ordinary hit: the player who survives it keeps the controls. A fatal one leaves the interface
// visible and closes the eyes here, before the death sequence starts.
void Player::GetHit(int _Strength) {
  if (!alive) return;
  HP -= adjustedDamage(_Strength);
  if (HP <= 0) {
    die(false);
    CloseEyes();
    startStageSequence(&DeathAndRespawn::Death);
    return;
  }
  playRandomHitSound();
  applyHitReaction();
}

// A hit that takes the controls and the interface away even when the player survives, then hands
// over to the Respawn sequence.
void Player::GetHitGhost(int _Strength) {
  Log::write("GetHitGhost");
  if (!alive) return;
  HP -= adjustedDamage(_Strength);
  if (HP <= 0) {
    // The death sequence closes the eyes itself.
    die(true);
    startStageSequence(&DeathAndRespawn::Death);
    return;
  }
  playRandomHitSound();
  DisableControls(true);
  // Must follow DisableControls, whose StopMoving cross-fades the same animators to "Idle" and
  // would replace this animation.
  PlayAnimation("CamHit", true);
  applyHitReaction();
  startStageSequence(&DeathAndRespawn::Respawn);
}

void Player::die(bool hideInterface) {
  // Cleared first, so that further hits, healing and the automatic regain are refused from here
  // on.
  alive = false;
  DisableControls(hideInterface);
  if (_Voice) _Voice->playOneShot(DeathSound);
  if (_Heartbeat) _Heartbeat->stop();
  // A fatal hit can come at any HP, so all three overlays go straight to full instead of fading in
  // step by step.
  for (ImageFade* fade : {_DmgFX1.get(), _DmgFX2.get(), _DmgFX3.get()})
    if (fade) fade->SetAlpha(1);
  // Comes after DisableControls for the same reason as in GetHitGhost: the last cross-fade wins
  // over "Idle".
  PlayAnimation("CamDeath", true);
}

// Takes a pointer to the member function, so death and respawn share one lookup of the director.
// Nothing starts when the tagged object or its component is absent.
void Player::startStageSequence(Sequence (DeathAndRespawn::*sequence)()) {
  SceneObject* management = findWithTag("Management");
  DeathAndRespawn* director = management ? management->getComponent<DeathAndRespawn>() : nullptr;
  // The sequence runs under the player, so it lives as long as the player's object.
  if (director) startSequence((director->*sequence)());
}

void Player::playRandomHitSound() {
  const std::shared_ptr<AudioClip>* clips[] = {&HitSound1, &HitSound2, &HitSound3};
  // The index has to stay within 0..2, so this relies on the range leaving out its upper bound.
  const std::shared_ptr<AudioClip>& clip = *clips[Random::range(0, 3)];
  if (_Voice) _Voice->playOneShot(clip);
}

void Player::adjustHeartbeat(float delta) {
  // An audio source's volume lives in 0..1.
  if (_Heartbeat) _Heartbeat->volume = std::clamp(_Heartbeat->volume + delta, 0.0f, 1.0f);
}

// Chooses by the HP that is left, not by the damage dealt. Losing one point at a time, 3 starts
// the heartbeat with the first overlay, then 2 and 1 each add an overlay and 0.2 of volume.
void Player::applyHitReaction() {
  switch (HP) {
    case 3:
      fadeIn(_DmgFX1);
      if (_Heartbeat) _Heartbeat->play();
      break;
    case 2:
      fadeIn(_DmgFX2);
      adjustHeartbeat(0.2f);
      break;
    case 1:
      fadeIn(_DmgFX3);
      adjustHeartbeat(0.2f);
      break;
    default:
      break;
  }
}

// The mirror of applyHitReaction, shifted by one: reaching 4 undoes what reaching 3 did, 3 undoes
// 2, and 2 undoes 1. A change to one switch needs its counterpart in the other.
void Player::applyRegainReaction() {
  switch (HP) {
    case 4:
      if (_Heartbeat) _Heartbeat->stop();
      fadeOut(_DmgFX1);
      break;
    case 3:
      adjustHeartbeat(-0.2f);
      fadeOut(_DmgFX2);
      break;
    case 2:
      adjustHeartbeat(-0.2f);
      fadeOut(_DmgFX3);
      break;
    default:
      break;
  }
}

void Player::RegainHealth(int _addHP) {
  if (_addHP <= 0 || !alive) return;
  // Surplus healing is lost: HP 3 plus 2 gives 4, not 5.
  HP = std::min(HP + _addHP, kMaxHP);
  applyRegainReaction();
}

// Gives back one point per ten-second wait, so going from 1 to 4 takes about thirty seconds. A hit
// during the wait does not restart it.
Sequence Player::AutomaticRegain() {
  for (;;) {
    if (alive && HP <= 3) {
      co_await seconds(10);
      // A hit or a regain event may have come in during the wait.
      if (alive && HP <= 3) {
        ++HP;
        applyRegainReaction();
      }
    } else {
      // The loop has to give up control here too; at full health or after death it would otherwise
      // spin without ever ending the frame.
      co_await nextFrame();
    }
  }
}

// --- controls ------------------------------------------------------------------------------------

void Player::DisableControls(bool _disableInterface) {
  // The interface is hidden only on request, whereas EnableControls shows it again no matter who
  // hid it.
  if (_disableInterface && _Interface) _Interface->setActive(false);
  if (_RBCC) _RBCC->Disable();
  StopMoving();
  if (_RBCC) _RBCC->WalkSpeed();
}

void Player::EnableControls() {
  if (_Interface && !_Interface->activeSelf()) _Interface->setActive(true);
  if (_RBCC) _RBCC->Enable();
  // Sets only the flag that lets onFrame drive the animators; the cross-fade to "Motion" belongs
  // to StartMoving.
  isMoving = true;
}

void Player::StartMoving() {
  isMoving = true;
  // The camera animator is faded only together with the body's, while the hand has its own
  // independent call.
  if (playrAnimator) {
    crossFade(playrAnimator, "Motion", 0.2f);
    crossFade(camAnimator, "Motion", 0.2f);
  }
  crossFade(HandAnimator, "Motion", 0.2f);
}

void Player::StopMoving() {
  isMoving = false;
  if (playrAnimator) {
    crossFade(playrAnimator, "Idle", 0.3f);
    crossFade(camAnimator, "Idle", 0.3f);
  }
  crossFade(HandAnimator, "Idle", 0.3f);
}

void Player::PlayAnimation(const std::string& _animName, bool fade) {
  for (Animator* a : {playrAnimator.get(), camAnimator.get()}) {
    if (!a) continue;
    // onFrame may have left the speed at any walking value, even 0, at which the animation would
    // not advance.
    a->speed = 1;
    if (fade)
      a->crossFadeInSeconds(_animName, 0.3f);
    else
      a->play(_animName);
  }
}

void Player::WakeEnd() {
  if (_TouchControls) _TouchControls->setActive(true);
}

// --- eyes ----------------------------------------------------------------------------------------

void Player::setEyes(float fadeTime, bool open) {
  // The fade time is set on each fader before its fade starts, because the normal and the fast
  // variants share the same faders.
  for (ScreenFader* fader : _ScreenFades) {
    if (!fader) continue;
    fader->setFadeTime(fadeTime);
    if (open)
      fader->fadeIn();
    else
      fader->fadeOut();
  }
  // The reticle follows the eyes at once, without waiting for the fade.
  if (!_Reticle) return;
  if (open)
    _Reticle->ShowReticle();
  else
    _Reticle->HideReticle();
}

void Player::OpenEyes() { setEyes(kEyesTime, true); }
void Player::CloseEyes() { setEyes(kEyesTime, false); }
void Player::OpenEyesFast() { setEyes(kEyesFastTime, true); }
void Player::CloseEyesFast() { setEyes(kEyesFastTime, false); }

// --- camera effects ------------------------------------------------------------------------------

void Player::BlurOn() {
  // Two fades at once would both write the radius, so the old one stops first. The new one takes
  // over from the radius reached so far, without a jump.
  stopSequence(FadeBlurRoutine);
  FadeBlurRoutine = startSequence(FadeToBlur(kBlurOnRadius, kBlurOnTime));
}

void Player::BlurOff() {
  stopSequence(FadeBlurRoutine);
  FadeBlurRoutine = startSequence(FadeToBlur(0, kBlurOffTime));
}

Sequence Player::FadeToBlur(float bValue, float aTime) {
  Camera* c = _postProcessor;
  if (!c) co_return;
  // Switched on before the radius grows. A fade to zero leaves it on until the radius has arrived,
  // so the blur does not vanish halfway.
  if (bValue > 0) c->blur = true;
  float r = c->blurRadius;
  float t = 0;
  while (t < 1) {
    // The start point moves each frame: fast at first, then ever slower.
    r = mathf::lerp(r, bValue, t);
    // With t at 0 the first pass changes nothing, though it ends at once if the radius is already
    // on target. At 0.02 s a frame over 5 s, t then grows by 0.004, so from 0 towards 0.0035 the
    // second pass gives 0.000014.
    c->blurRadius = r;
    if (std::abs(r - bValue) < kBlurSnap) {
      c->blurRadius = bValue;
      if (bValue == 0) c->blur = false;
      co_return;
    }
    co_await nextFrame();
    // The camera may have gone during the wait, so the reference is read and tested again each
    // frame.
    c = _postProcessor;
    if (!c) co_return;
    t += Time::deltaTime() / aTime;
  }
}

void Player::EnablePostProcessing() {
  // Independent of the blur flag: a running blur fade goes on changing the radius while
  // post-processing is off.
  if (Camera* c = _postProcessor) c->postProcessing = true;
}

void Player::DisablePostProcessing() {
  if (Camera* c = _postProcessor) c->postProcessing = false;
}

void Player::ResetCamera() {
  if (usesVR()) {
    // The headset drives the camera's own pose, so the player object is turned by the difference
    // instead. A starting heading of 90 and a present one of 120 give a turn of -30.
    if (cam) object()->rotate({0, _initialCamY - cam->object()->eulerAngles().y, 0}, true);
    return;
  }
  if (!_HeadTransform) return;
  // Outside VR only the head's sideways turn is cleared; its tilt and roll stay.
  Vector3 e = _HeadTransform->localEulerAngles();
  _HeadTransform->setLocalEulerAngles({e.x, 0, e.z});
}

// --- position and posture ------------------------------------------------------------------------

void Player::Crouch() {
  // Eyes and collider change together so that the view matches the space the player takes up.
  if (_EyesTransform) _EyesTransform->setLocalPosition({0, kCrouchEyeHeight, 0});
  if (_CC) _CC->height = _CrouchHeight;
}

void Player::Stand() {
  if (_EyesTransform) _EyesTransform->setLocalPosition({0, _InitialYHeadPosition, 0});
  if (_CC) _CC->height = _StandHeight;
}

void Player::SwitchStanding() {
  if (_IsStanding)
    Crouch();
  else
    Stand();
  // Flipped after the change of posture. Crouch and Stand do not touch the flag themselves.
  _IsStanding = !_IsStanding;
}

void Player::SetNewPosition(Vector3 _NextPosition, bool _ModifyYPosition) {
  // Without the flag the player keeps the present height and moves only in the horizontal plane.
  if (!_ModifyYPosition) _NextPosition.y = object()->position().y;
  object()->setPosition(_NextPosition);
}

void Player::CrouchTeleport(Vector3 _StandPosition, Vector3 _CrouchPosition, bool _ModifyYForStand,
                            bool _ModifyYForCrouch) {
  startSequence(CrouchTeleportRoutine(_StandPosition, _CrouchPosition, _ModifyYForStand, _ModifyYForCrouch));
}

Sequence Player::CrouchTeleportRoutine(Vector3 standPosition, Vector3 crouchPosition, bool modifyYForStand,
                                       bool modifyYForCrouch) {
  DisableControls(false);
  CloseEyes();
  co_await seconds(1);
  // Happens while the view is dark and before the position is chosen, so _IsStanding below is
  // already the new posture: a player who stood now crouches and goes to crouchPosition.
  SwitchStanding();
  if (_IsStanding)
    SetNewPosition(standPosition, modifyYForStand);
  else
    SetNewPosition(crouchPosition, modifyYForCrouch);
  OpenEyes();
  co_await seconds(1);
  EnableControls();
  co_await nextFrame();
}

// --- control modes -------------------------------------------------------------------------------

void Player::setInputMode(int mode) {
  // The mode and the flag are both in place before the dependents decide, so they see the final
  // choice.
  if (_Interactions) _Interactions->SetControlMode(mode);
  controlModeSet_ = true;
  // Content for another mode goes now, whether or not it has had its start yet.
  for (DependOnInputMode* dependent : World::current().findComponents<DependOnInputMode>()) dependent->Decide();
}

void Player::setUpVR(int mode) {
  setInputMode(mode);
  if (_Interactions) _Interactions->ExtendReach(kVRReachBonus);
  // The head-bob animation would fight the headset's own head pose.
  if (Animator* eyes = animatorOf(_EyesTransform)) destroy(eyes);
  showInterfaceChild("VRMenu");
}

// The look behaviours turn the view from the camera; content does not place them.
template <class Look>
void Player::attachToCamera() {
  // An existing look behaviour is kept, so the camera never gets a second one of the same type
  // from here.
  if (cam && !cam->object()->getComponent<Look>()) cam->object()->addComponent<Look>();
}

void Player::showInterfaceChild(const char* name) {
  SceneObject* child = _Interface ? _Interface->findChild(name) : nullptr;
  if (child) child->setActive(true);
}

void Player::InitControlsDeveloper() {
  setInputMode(0);
  enableMovement<ControllerMovement>(*object());
  if (_Interactions) _Interactions->SetActionKey(Key::E);
  attachToCamera<MouseLook>();
}

void Player::InitControlsTouchscreen() {
  setInputMode(1);
  enableMovement<TouchMovement>(*object());
  attachToCamera<TouchLook>();
  showInterfaceChild("TouchControls");
}

void Player::InitControlsVR() {
  setUpVR(2);
  if (VRMovement* movement = enableMovement<VRMovement>(*object())) movement->UseTouchButton = false;
  // The division acts on the current value, so this set-up must run only once: a speed of 7
  // becomes 2, and a second run would make it about 0.57.
  if (_ReticleSprite) _ReticleSprite->speed /= 3.5f;
}

void Player::InitControlsVRTouch() {
  setUpVR(3);
  if (VRMovement* movement = enableMovement<VRMovement>(*object())) movement->UseTouchButton = false;
}

void Player::InitControlsVRGamepad() {
  setUpVR(4);
  ControllerMovement* movement = enableMovement<ControllerMovement>(*object());
  if (_RBCC) _RBCC->_dampXMovement = true;
  if (movement && _Settings) copyGamepadMapping(*movement, *_Settings);
}

void Player::copyGamepadMapping(ControllerMovement& movement, const Settings& settings) {
  // The name of the vertical axis alone decides: if it is empty, the four direction buttons are
  // used even when xAxis has a name. Only the chosen group is copied, and the two fire buttons are
  // copied either way.
  movement.useAxis = !settings.yAxis.empty();
  if (movement.useAxis) {
    movement.xAxis = settings.xAxis;
    movement.xAxisInv = settings.xAxisInv;
    movement.yAxis = settings.yAxis;
    movement.yAxisInv = settings.yAxisInv;
  } else {
    assignKey(movement.btnUp, settings.btnUp);
    assignKey(movement.btnLeft, settings.btnLeft);
    assignKey(movement.btnDown, settings.btnDown);
    assignKey(movement.btnRight, settings.btnRight);
  }
  assignKey(movement.btnFire1, settings.btnFire1);
  assignKey(movement.btnFire2, settings.btnFire2);
}

void Player::InitControlsOculusVR() {
  setUpVR(5);
  enableMovement<OculusMovement>(*object());
  if (_RBCC) _RBCC->_dampXMovement = true;
}

// --- registration --------------------------------------------------------------------------------

GLOAM_REGISTER(Player) {
  // The names are plain strings, so renaming a member does not rename its entry here. The blur
  // sequence's handle and controlModeSet_ are run-time state and are not registered.
  type.base<Behaviour>()
      .field("HP", &Player::HP)
      .field("_RBCC", &Player::_RBCC)
      .field("_CC", &Player::_CC)
      .field("alive", &Player::alive)
      .field("_Interface", &Player::_Interface)
      .field("DeathSound", &Player::DeathSound)
      .field("HitSound1", &Player::HitSound1)
      .field("HitSound2", &Player::HitSound2)
      .field("HitSound3", &Player::HitSound3)
      .field("_Voice", &Player::_Voice)
      .field("_Heartbeat", &Player::_Heartbeat)
      .field("playrAnimator", &Player::playrAnimator)
      .field("camAnimator", &Player::camAnimator)
      .field("HandAnimator", &Player::HandAnimator)
      .field("isMoving", &Player::isMoving)
      .field("cam", &Player::cam)
      .field("_TouchControls", &Player::_TouchControls)
      .field("_Interactions", &Player::_Interactions)
      .field("_Settings", &Player::_Settings)
      .field("_IsStanding", &Player::_IsStanding)
      .field("_StandHeight", &Player::_StandHeight)
      .field("_CrouchHeight", &Player::_CrouchHeight)
      .field("_EyesTransform", &Player::_EyesTransform)
      .field("_HeadTransform", &Player::_HeadTransform)
      .field("_InitialYHeadPosition", &Player::_InitialYHeadPosition)
      .field("_DmgFX1", &Player::_DmgFX1)
      .field("_DmgFX2", &Player::_DmgFX2)
      .field("_DmgFX3", &Player::_DmgFX3)
      .field("_ScreenFades", &Player::_ScreenFades)
      .field("_Reticle", &Player::_Reticle)
      .field("_ReticleSprite", &Player::_ReticleSprite)
      .field("_AutomaticHPRegain", &Player::_AutomaticHPRegain)
      .field("_HeadBobSpeed", &Player::_HeadBobSpeed)
      .field("_postProcessor", &Player::_postProcessor)
      .field("_initialCamY", &Player::_initialCamY)
      .method("GetHit", &Player::GetHit)
      .method("GetHitGhost", &Player::GetHitGhost)
      .method("RegainHealth", &Player::RegainHealth)
      .method("EnableControls", &Player::EnableControls)
      .method("DisableControls", &Player::DisableControls)
      .method("OpenEyes", &Player::OpenEyes)
      .method("CloseEyes", &Player::CloseEyes)
      .method("OpenEyesFast", &Player::OpenEyesFast)
      .method("CloseEyesFast", &Player::CloseEyesFast)
      .method("BlurOn", &Player::BlurOn)
      .method("BlurOff", &Player::BlurOff)
      .method("ResetCamera", &Player::ResetCamera)
      .method("EnablePostProcessing", &Player::EnablePostProcessing)
      .method("DisablePostProcessing", &Player::DisablePostProcessing)
      .method("InitControlsDeveloper", &Player::InitControlsDeveloper)
      .method("InitControlsTouchscreen", &Player::InitControlsTouchscreen)
      .method("InitControlsVR", &Player::InitControlsVR)
      .method("InitControlsVRTouch", &Player::InitControlsVRTouch)
      .method("InitControlsVRGamepad", &Player::InitControlsVRGamepad)
      .method("InitControlsOculusVR", &Player::InitControlsOculusVR)
      .method("StartMoving", &Player::StartMoving)
      .method("StopMoving", &Player::StopMoving)
      .method("WakeEnd", &Player::WakeEnd)
      .method("SwitchStanding", &Player::SwitchStanding)
      .method("Stand", &Player::Stand)
      .method("Crouch", &Player::Crouch)
      .method("PlayAnimation", &Player::PlayAnimation)
      .method("SetNewPosition", &Player::SetNewPosition)
      .method("CrouchTeleport", &Player::CrouchTeleport);
}

}  // namespace gloam
