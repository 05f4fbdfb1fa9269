/*
 * Keeps collected items in a row of child objects and slides the whole row to keep it centred.
 * AddItem gives an item its slot and starts a slide, which the fixed step carries out. Lookups by
 * name go through FindItemCount, and the item presented last is remembered in _lastFoundItem for
 * ExitGrabItem, UseItem and FadeOutItems. onStart has to store the resting position before the
 * first slide, because row positions are offsets from it.
 */
#include "game/interaction/Inventory.h"

#include "game/interaction/objItemInventory.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

namespace {
// Room for a level's worth of items, so that taking one does not reach the heap.
constexpr std::size_t kExpectedItems = 16;
}  // namespace

void Inventory::onCreate() { _items.reserve(kExpectedItems); }

void Inventory::onStart() { _originalPosition = object()->localPosition(); }

void Inventory::AddItem(objItemInventory* newItem) {
  if (!newItem) return;
  newItem->object()->setParent(object(), true);
  // A newcomer takes on the row's present fade state, so it does not show up alone in a hidden
  // row.
  if (_fadeIN)
    newItem->FadeIn();
  else
    newItem->FadeOut();
  Vector3 slot;
  // Read before the new item is appended, while back() is still its predecessor. A last target at
  // x 0.15 puts the next slot at 0.30; gaps earlier in the row are not refilled.
  if (!_items.empty() && _items.back()) slot = _items.back()->GetTargetPosition() + Vector3(_itemSlotSize, 0, 0);
  newItem->Pickup(slot);
  _items.emplace_back(newItem);
  LerpToPosition(CalcInventoryPosition());
}

// Two or more items are centred between the first and the last.
Vector3 Inventory::CalcInventoryPosition() const {
  if (_items.size() <= 1) return _originalPosition;
  Log::write("Reset Inventory Position");
  const objItemInventory* first = _items.front().get();
  const objItemInventory* last = _items.back().get();
  if (!first || !last) return _originalPosition;
  // Targets at x 0 and 0.30 give a centre of 0.15, so the row moves 0.15 to the negative side of
  // its resting place.
  const float centre = (first->GetTargetPosition().x + last->GetTargetPosition().x) / 2;
  return _originalPosition - Vector3(centre, 0, 0);
}

void Inventory::LerpToPosition(Vector3 _toPosition) {
  _startPosition = object()->localPosition();
  _targetPosition = _toPosition;
  _timeStartedLerping = Time::time();
  _lerpSpeed = _speed;
  // The duration follows from the distance: 0.075 units at speed 0.4 take about 0.19 seconds.
  _timeTakenDuringLerp = Vector3::distance(_startPosition, _targetPosition) / _lerpSpeed;
  // A slide to where the row already is would only add rounding noise to its place.
  _isLerping = !(_startPosition == _targetPosition);
}

void Inventory::onFixedStep() {
  if (!_isLerping) return;
  const float f = _timeTakenDuringLerp > 0
                      ? static_cast<float>((Time::time() - _timeStartedLerping) / _timeTakenDuringLerp)
                      : 1.0f;
  // The last step usually overshoots 1, and the clamp makes it land on the target.
  object()->setLocalPosition(Vector3::slerp(_startPosition, _targetPosition, mathf::clamp01(f)));
  if (f >= 1) _isLerping = false;
}

objItemInventory* Inventory::FindItem(const std::string& searchName) const {
  const int index = FindItemCount(searchName);
  return index < 0 ? nullptr : _items[static_cast<std::size_t>(index)].get();
}

// Returns an index, not a count, with -1 for no match. Among items of equal name the earliest
// wins, and emptied references are skipped.
int Inventory::FindItemCount(const std::string& searchName) const {
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (const objItemInventory* item = _items[i].get(); item && item->object()->name == searchName)
      return static_cast<int>(i);
  return -1;
}

bool Inventory::CheckForItemName(const std::string& searchName) { return FindItem(searchName) != nullptr; }

void Inventory::GrabItem(const std::string& searchName) {
  objItemInventory* item = FindItem(searchName);
  if (!item) return;
  item->Grab();
  _lastFoundItem = item;
}

void Inventory::ExitGrabItem() {
  objItemInventory* item = _lastFoundItem.get();
  if (!item) return;
  item->ExitGrab(false);
  _lastFoundItem = nullptr;
}

// Gaps left by used items stay; the row is not recentred when one leaves.
void Inventory::UseItem(const std::string& _itemName, bool _useUp) {
  const int index = FindItemCount(_itemName);
  if (index < 0) return;
  objItemInventory* item = _items[static_cast<std::size_t>(index)].get();
  if (_useUp)
    item->UseUp();
  else if (item->Use())
    return;
  // Forgotten along with its place in the row, so that a later ExitGrabItem does not reach an item
  // that has left.
  if (_lastFoundItem.get() == item) _lastFoundItem = nullptr;
  _items.erase(_items.begin() + index);
}

void Inventory::FadeInItems() {
  _fadeIN = true;
  for (auto& item : _items)
    if (item) item->FadeIn();
}

// The item that presents itself stays visible.
void Inventory::FadeOutItems() {
  _fadeIN = false;
  for (auto& item : _items)
    if (item && item != _lastFoundItem) item->FadeOut();
}

GLOAM_REGISTER(Inventory) {
  type.base<Behaviour>()
      .field("_itemSlotSize", &Inventory::_itemSlotSize)
      .field("_speed", &Inventory::_speed)
      .method("FadeInItems", &Inventory::FadeInItems)
      .method("FadeOutItems", &Inventory::FadeOutItems);
}

}  // namespace gloam
