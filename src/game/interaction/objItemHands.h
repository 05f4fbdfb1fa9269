#pragma once
// An item that is carried in the hand: it glides into its pose in the hand's slot, presents itself
// while a locked object that needs it is in focus, falls where it is dropped and fades away when
// it is used up.
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Animator;
class Collider;
class Hand;
class Interactable;
class Renderer;
class PhysicsBody;

class objItemHands : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kPutBackDelay = 0.9f;

  Vector3 _HandPosition;
  Vector3 _HandRotation;
  Vector3 _GrabPosition;
  Vector3 _GrabRotation;
  int _useableCounter = 1;
  float _lerpTime = 0.5f;

  std::vector<Ref<Collider>> _Colliders;
  Ref<PhysicsBody> _body;
  Ref<Renderer> _Renderer;
  Ref<Animator> _animator;
  Ref<Interactable> _Interactable;
  Ref<SceneObject> _originalParent;
  Ref<Hand> _hand;
  int _CollisionCount = 0;
  bool _isLerping = false;
  bool _isFading = false;
  SequenceHandle _MoveRoutine;
  SequenceHandle _LerpLatencyRoutine;
  SequenceHandle _FadeRoutine;

  void Action();
  void Pickup();
  void Drop();
  void Grab();
  void ExitGrab();
  // Answers whether the item stays after the use.
  bool Use();
  void UseUp();
  bool IsBusy() const { return _isLerping; }
  bool IsColliding() const { return _CollisionCount > 0; }
  void Hide();
  void Show();
  void LerpToPosition(Vector3 _toPosition, Vector3 _toRotation, float inTime);
  void FadeIn();
  void FadeOut();
  // Conditions of the used item's end (UsedItemEnd.h).
  bool useClipOver() const;
  bool fadeOver() const;
  void SetAlpha(float aValue);
  void LerpStop();
  void EnableIsTrigger();
  void EnableColliders();
  void SetLayerUI();

 protected:
  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  bool countsAsSolid(const Collider& other) const;
  void setTriggers(bool triggers);
  void crossFade(const char* state, float seconds);
  void fadeTo(float alpha);
  Sequence PutBackAfterDelay();
};

}  // namespace gloam
