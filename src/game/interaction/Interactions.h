#pragma once
// The player's focus and interaction controller. Every frame it casts the focus ray from the centre
// of the view, decides what is in focus (an interactable within reach or an enemy within shooting
// range), drives the reticle, the name line and the touch layout, and on the action input of the
// control mode hands the action to the focused interactable, shoots the focused enemy or drops the
// held item. It also owns the watch mode, the fixed camera mode and the VR pause adjustments.
#include "game/player/PlayerFocus.h"
#include "runtime/core/object.h"
#include "runtime/input/key.h"
#include "runtime/physics/physics_types.h"

namespace gloam {

class Camera;
class Hand;
class Interactable;
class Inventory;
class Player;
class Reticle;
class ReticleSprite;
class StageProgress;
class TouchControls;
class Underline;
class VRMovement;
class Widget;

class Interactions : public PlayerFocus {
 public:
  static constexpr float kAutoClickFastDivisor = 3.55f;
  static constexpr float kVRPauseSpeedFactor = 1000000.0f;
  static constexpr float kWatchDropDelay = 0.7f;
  static constexpr float kWatchTurnDegreesPerSecond = 35;
  static constexpr float kWatchGlideRate = 40;

  Ref<Camera> cam;
  float _interactionDistance = 1.85f;
  float _enemyDistance = 15;
  Ref<Underline> myUnderline;
  Ref<SceneObject> lastRecognized;
  Ref<Interactable> _lRI;
  bool _actionAllowed = false;
  Ref<ReticleSprite> _ReticleSprite;
  Ref<Reticle> _Reticle;
  Ref<VRMovement> myAutoWalk;
  Key btnFire1 = Key::None;
  int InputMode = 0;
  bool VRMode = false;
  bool VRAutoClick = false;
  float VRAutoclickTime = 1.3f;
  SequenceHandle CRAutoClick;
  float speed = 1;
  int layerMasks = 0;
  RaycastHit hit;

  bool _Watching = false;
  Ref<SceneObject> _WatchSlot;
  Ref<SceneObject> carriedObject;
  Ref<SceneObject> _WatchOriginalParent;
  Vector3 origPickPos;
  Quaternion origPickRot;
  Color _OriginalPickupObjectColor;
  bool _LookObjDropable = false;
  bool rotateOnPickup = false;
  SequenceHandle _DropLookObjectRoutine;

  bool fixedCam = false;
  Vector3 _HeadPosition;

  Ref<Player> _Player;
  Ref<Hand> _Hand;
  Ref<Inventory> _Inventory;
  Ref<StageProgress> _Management;
  Ref<TouchControls> _TouchControls;

  void Recognize(SceneObject* trans);
  void Recognition(Interactable* _Interactable);
  void Deselect();
  void Action();
  bool CheckInvAndHandsForItem(const std::string& UnlockItem);
  bool IsObjectInFocus() const { return _inFocus; }

  int ControlMode() const override { return InputMode; }
  void SetControlMode(int mode) override { InputMode = mode; }
  void ExtendReach(float distance) override { _interactionDistance += distance; }
  void SetActionKey(Key key) override { btnFire1 = key; }

  void LookAtObject(SceneObject* trans, bool _rotate);
  void DropLookObject();
  void RotateLookObject();
  void ResetWatchSlotPosition();

  void FixedCam(SceneObject* target);
  void FixedCamOff();
  void ModForPauseEnter();
  void ModForPauseExit();
  void DisableMovement();
  void EnableMovement();

  void ReticlePositive(bool _ShowHand);
  void ReticleEnemy(bool _ShowHand);
  void ReticleNegative();
  void ReticleIdle();
  void ReticleHighlight();
  void ReticleHide();
  void ReticleShow();

 protected:
  void onStart() override;
  void onFrame() override;
  void onAfterFrame() override;
  void onFixedStep() override;

 private:
  void findCollaborators();
  void focusSearch();
  bool actionInput();
  bool actionHeld() const;
  void feedGazePointer();
  void recogniseEnemy();
  bool lockConditionMet(const Interactable& interactable);
  void showName(const std::string& text);
  void stopVRWalking();
  void setTouchLayout(void (TouchControls::*mode)());
  void aimWatchArm();
  Sequence AutoClick(bool FastMode, bool _deselect);
  Sequence AllowDropAfterDelay();
  Sequence PutBackLookObject();

  // Whether an object is in focus; kept apart from lastRecognized, which empties when the focused
  // object is destroyed (a taken item), so that the focus is still released in full.
  bool _inFocus = false;
  // The widget of a world-space canvas that the VR gaze rests on, and for how long (scaled time
  // divided by speed, like the auto-click).
  Ref<Widget> _gazeWidget;
  float _gazeDwell = 0;
  bool _gazeClicked = false;
};

}  // namespace gloam
