#pragma once
// The player's hand: holds one item in its child "Slot", drops it onto a free floor, presents and
// uses it for locked objects, plays the arm's animation states and says whether the player is
// armed (any held item counts).
#include "game/interaction/ItemKeeper.h"
#include "runtime/core/object.h"

namespace gloam {

class Animator;
class Shoulder;
class objItemHands;

class Hand : public ItemKeeper {
 public:
  static constexpr float kDropRayLength = 20;

  float speed = 9;
  float origspeed = 0;
  float slowspeed = 0;
  Ref<Animator> anim;
  Vector3 _OriginalPosition;
  Vector3 _HiddenPosition;
  Vector3 _TargetPosition;
  Ref<SceneObject> _handSlot;
  Ref<objItemHands> _itemInHand;
  int _layers = 0;
  Ref<Shoulder> _Shoulder;

  Kind keeperKind() const override { return Kind::Hand; }
  void NewItem(objItemHands* _item);
  void EquipItem(objItemHands* _item);
  bool DropItem();
  bool CheckForItem() const;
  bool CheckForItemName(const std::string& _itemname) override;
  void GrabItem(const std::string& name) override;
  void ExitGrabItem() override;
  void UseItem(const std::string& _name, bool _useUp) override;
  bool CheckForGun() const { return CheckForItem(); }
  // Answers whether the player's gun fired at the enemy: only a gun that is out, with something
  // held, fires (an empty or cooling one does not). The caller deals the hit for a shot fired.
  bool Shoot(SceneObject* _enemy);
  void AimEnemy();
  void Hide();
  void Show();

  void Animation_Hold();
  void Animation_Push();
  void Animation_Grab();
  void Animation_Look();
  void Animation_Show();
  void Animation_Press();
  void Animation_Idle();
  void Animation_Reload();
  void Animation_Shoot();

 protected:
  void onStart() override;
  void onFixedStep() override;

 private:
  void crossFade(const char* state, float seconds);
};

}  // namespace gloam
