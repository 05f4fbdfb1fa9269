#pragma once
// An item that is taken into the inventory: it shrinks into its slot in the row, rises in full
// size in front of the player while a locked object that needs it is in focus, and fades away
// when it is used up.
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Animator;
class Collider;
class Interactable;
class Inventory;
class MeshRenderer;
class SpriteRenderer;

class objItemInventory : public Behaviour {
 public:
  static constexpr float kSlotExtent = 0.15f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kPutBackDelay = 0.3f;
  static constexpr float kPresentForward = 0.4f;
  static constexpr int kLayerStandard = 12;

  Vector3 _InvPosition;
  Vector3 _InventoryRotation;
  Vector3 _GrabPosition;
  Vector3 _GrabRotation;
  int _useableCounter = 1;
  float _lerpTime = 0.5f;

  std::vector<Ref<Collider>> _Colliders;
  std::vector<Ref<MeshRenderer>> _meshRenderers;
  std::vector<Ref<SpriteRenderer>> _spriteRenderers;
  Ref<Animator> _animator;
  Ref<SceneObject> _originalParent;
  Ref<Interactable> _Interactable;
  Ref<Inventory> _inventory;
  bool _inInventory = false;
  Vector3 _originalScale = Vector3::one();
  Vector3 _calculatedScale = Vector3::one();
  Vector3 _CalcInvPosition;
  Vector3 _targetPosition;
  bool _isLerping = false;
  bool _isFading = false;
  SequenceHandle _MoveRoutine;
  SequenceHandle _LerpLatencyRoutine;
  SequenceHandle _FadeRoutine;

  void Action();
  void Pickup(Vector3 _toPosition);
  void Grab();
  void ExitGrab(bool _fadeOut);
  bool Use();
  void UseUp();
  Vector3 GetTargetPosition() const { return _targetPosition; }
  void LerpToPosition(Vector3 _toPosition, Vector3 _toRotation, Vector3 _toScale);
  void FadeIn();
  void FadeOut();
  // Conditions of the used item's end (UsedItemEnd.h).
  bool useClipOver() const;
  bool fadeOver() const;
  void Drop();
  void LerpStop();
  bool IsBusy() const { return _isLerping; }
  void EnableColliders();
  void DisableColliders();
  void SetLayerStandard();
  void SetLayerUI();
  // The size that gives the item's longest extent in the level the slot spacing.
  Vector3 CalcInventoryScale() const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void setColliders(bool on);
  void setLayer(int layer);
  void fadeTo(float alpha);
  float alpha() const;
  void setAlpha(float a);
  Sequence PutBackAfterDelay();
};

}  // namespace gloam
