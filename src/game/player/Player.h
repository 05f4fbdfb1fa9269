#pragma once
// The player character: health with its overlays, heartbeat and blur; eyes that fade the view to
// black and back; standing and crouching; freezing and releasing its own controls; and the set-up
// of the controls for the control mode that the game manager picks.
#include <memory>
#include <string>
#include <vector>

#include "game/core/PostProcessedView.h"
#include "runtime/core/math.h"

namespace gloam {

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class CharacterController;
class ControllerMovement;
class DeathAndRespawn;
class ImageFade;
class PlayerFocus;
class RBCharacterController;
class Reticle;
class ReticleSprite;
class ScreenFader;
class Settings;

class Player : public PostProcessedView {
 public:
  int HP = 4;
  Ref<RBCharacterController> _RBCC;
  Ref<CharacterController> _CC;
  bool alive = true;
  Ref<SceneObject> _Interface;
  std::shared_ptr<AudioClip> DeathSound;
  std::shared_ptr<AudioClip> HitSound1;
  std::shared_ptr<AudioClip> HitSound2;
  std::shared_ptr<AudioClip> HitSound3;
  Ref<AudioSource> _Voice;
  Ref<AudioSource> _Heartbeat;
  Ref<Animator> playrAnimator;
  Ref<Animator> camAnimator;
  Ref<Animator> HandAnimator;
  bool isMoving = false;
  Ref<Camera> cam;
  Ref<SceneObject> _TouchControls;
  Ref<PlayerFocus> _Interactions;
  Ref<Settings> _Settings;
  bool _IsStanding = true;
  float _StandHeight = 0;
  float _CrouchHeight = 0.4f;
  Ref<SceneObject> _EyesTransform;
  Ref<SceneObject> _HeadTransform;
  float _InitialYHeadPosition = 0;
  Ref<ImageFade> _DmgFX1;
  Ref<ImageFade> _DmgFX2;
  Ref<ImageFade> _DmgFX3;
  std::vector<Ref<ScreenFader>> _ScreenFades;
  Ref<Reticle> _Reticle;
  Ref<ReticleSprite> _ReticleSprite;
  bool _AutomaticHPRegain = false;
  float _HeadBobSpeed = 0.5f;
  // The main camera, whose post-processing effect carries the blur.
  Ref<Camera> _postProcessor;
  SequenceHandle FadeBlurRoutine;
  float _initialCamY = 0;

  // Hits and health.
  void GetHit(int _Strength);
  void GetHitGhost(int _Strength);
  void RegainHealth(int _addHP);

  // Controls.
  void EnableControls();
  void DisableControls(bool _disableInterface);
  void StartMoving();
  void StopMoving();
  void WakeEnd();
  void PlayAnimation(const std::string& _animName, bool fade);

  // Eyes: the view fades from or to black.
  void OpenEyes();
  void CloseEyes();
  void OpenEyesFast();
  void CloseEyesFast();

  // Camera effects.
  void BlurOn();
  void BlurOff();
  void EnablePostProcessing() override;
  void DisablePostProcessing() override;
  void ResetCamera();

  // Position and posture.
  void SetNewPosition(Vector3 _NextPosition, bool _ModifyYPosition);
  void CrouchTeleport(Vector3 _StandPosition, Vector3 _CrouchPosition, bool _ModifyYForStand,
                      bool _ModifyYForCrouch);
  void SwitchStanding();
  void Stand();
  void Crouch();

  // Control-mode set-up; the game manager calls exactly one.
  void InitControlsDeveloper();
  void InitControlsTouchscreen();
  void InitControlsVR();
  void InitControlsVRTouch();
  void InitControlsVRGamepad();
  void InitControlsOculusVR();
  // Whether one of the initialisers has run.
  bool controlModeSet() const { return controlModeSet_; }

  // The radius moves towards bValue, starting fast and slowing, over at most aTime seconds.
  Sequence FadeToBlur(float bValue, float aTime);

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  bool usesVR() const;
  int adjustedDamage(int strength) const;
  void playRandomHitSound();
  void die(bool hideInterface);
  void startStageSequence(Sequence (DeathAndRespawn::*sequence)());
  void applyHitReaction();
  void applyRegainReaction();
  void adjustHeartbeat(float delta);
  void setEyes(float fadeTime, bool open);
  void setInputMode(int mode);
  void setUpVR(int mode);
  void showInterfaceChild(const char* name);
  template <class Look>
  void attachToCamera();
  static void copyGamepadMapping(ControllerMovement& movement, const Settings& settings);
  Sequence AutomaticRegain();
  bool controlModeSet_ = false;
  Sequence CrouchTeleportRoutine(Vector3 standPosition, Vector3 crouchPosition, bool modifyYForStand,
                                 bool modifyYForCrouch);
};

}  // namespace gloam
