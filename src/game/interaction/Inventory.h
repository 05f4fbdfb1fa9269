#pragma once
// The inventory row: items in order of pick-up, each in its slot along x, the row recentred with a
// slide as items arrive; items are found by their object's name, presented and used.
#include <vector>

#include "game/interaction/ItemKeeper.h"
#include "runtime/core/object.h"

namespace gloam {

class objItemInventory;

class Inventory : public ItemKeeper {
 public:
  std::vector<Ref<objItemInventory>> _items;
  float _itemSlotSize = 0.15f;
  float _speed = 0.4f;
  float _lerpSpeed = 1.7f;
  float _timeTakenDuringLerp = 1;
  Vector3 _originalPosition;
  Vector3 _startPosition;
  Vector3 _targetPosition;
  double _timeStartedLerping = 0;
  bool _isLerping = false;
  Ref<objItemInventory> _lastFoundItem;
  bool _fadeIN = false;

  Kind keeperKind() const override { return Kind::Inventory; }
  void AddItem(objItemInventory* newItem);
  bool CheckForItemName(const std::string& searchName) override;
  void GrabItem(const std::string& searchName) override;
  void ExitGrabItem() override;
  void UseItem(const std::string& _itemName, bool _useUp) override;
  objItemInventory* FindItem(const std::string& searchName) const;
  int FindItemCount(const std::string& searchName) const;
  void FadeInItems();
  void FadeOutItems();
  bool CheckFadeStatus() const { return _fadeIN; }
  bool HasAnyItems() const { return !_items.empty(); }
  Vector3 CalcInventoryPosition() const;
  void LerpToPosition(Vector3 _toPosition);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFixedStep() override;
};

}  // namespace gloam
