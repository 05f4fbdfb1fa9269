/*
 * Takes an item into the inventory, shrinks or enlarges it to fit its slot, presents it in its
 * original size and ends it when used up. Creation records the original parent and scale and works
 * out the slot scale before any glide can alter them. Picking up stores the slot position, and the
 * delayed put-back after a grab returns there. Moves, put-backs and fades are each held by a
 * handle that is stopped before its successor starts, while two flags report a move or fade in
 * progress.
 */
#include "game/interaction/objItemInventory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/interaction/Interactable.h"
#include "game/interaction/Inventory.h"
#include "game/interaction/ItemMotion.h"
#include "game/interaction/UsedItemEnd.h"
#include "runtime/animation/animator.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam {

namespace {
constexpr int kInventoryItemLayerUI = 5;
// Relative, not absolute: the margin grows with the larger of the two extents compared.
constexpr float kExtentTie = 1e-5f;

// The axis-aligned world box of a renderer's mesh.
Vector3 worldSize(const MeshRenderer& renderer) {
  const std::shared_ptr<Mesh>& mesh = renderer.mesh();
  if (!mesh) return Vector3::zero();
  const MeshData& data = mesh->data();
  const SceneObject& o = *renderer.object();
  // The limits start inside out, so the first corner replaces both.
  Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector3 hi = lo * -1.0f;
  // Each bit of the index picks the minimum or maximum on one axis: corner 5, binary 101, takes
  // maximum x, minimum y and maximum z. All eight are needed because a rotation can make any of
  // them the outermost.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? data.boundsMax.x : data.boundsMin.x, corner & 2 ? data.boundsMax.y : data.boundsMin.y,
                        corner & 4 ? data.boundsMax.z : data.boundsMin.z};
    const Vector3 p = o.transformPoint(local);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return hi - lo;
}
}  // namespace

void objItemInventory::onCreate() {
  _originalParent = object()->parent();
  for (Collider* c : object()->getComponents<Collider>()) _Colliders.emplace_back(c);
  for (MeshRenderer* r : object()->getComponentsInChildren<MeshRenderer>(true)) _meshRenderers.emplace_back(r);
  for (SpriteRenderer* r : object()->getComponentsInChildren<SpriteRenderer>(true)) _spriteRenderers.emplace_back(r);
  _animator = object()->getComponentInChildren<Animator>(true);
  _Interactable = getComponent<Interactable>();
  _originalScale = object()->localScale();
  // Has to follow the collecting of the renderers, since the first of them is measured, and relies
  // on the scale still being the one from the level.
  _calculatedScale = CalcInventoryScale();
}

void objItemInventory::onStart() {
  if (SceneObject* player = findWithTag("Playr")) _inventory = player->getComponentInChildren<Inventory>(true);
}

// Ties never pick x or y: a box as wide as it is tall, but shallower, is sized by its depth.
Vector3 objItemInventory::CalcInventoryScale() const {
  const Vector3 scale = object()->localScale();
  if (_meshRenderers.empty() || !_meshRenderers.front()) return scale;
  const Vector3 s = worldSize(*_meshRenderers.front());
  // Extents computed from a rotated box differ in their last bits; those count as ties.
  auto greater = [](float a, float b) { return a > b + kExtentTie * std::fmax(a, b); };
  // Depth is the fallback when neither x nor y is clearly the largest. A box of 0.3 by 0.3 by 0.1
  // therefore uses 0.1 and is scaled by 0.15 / 0.1 = 1.5.
  float extent = s.z;
  if (greater(s.x, s.y) && greater(s.x, s.z)) extent = s.x;
  else if (greater(s.y, s.z) && greater(s.y, s.x)) extent = s.y;
  // A renderer without a mesh measures zero, and dividing by that must be avoided.
  if (extent <= 0) return scale;
  // An item 0.6 wide, its longest side, gets the factor 0.15 / 0.6 = 0.25 on all three axes.
  return scale * (kSlotExtent / extent);
}

void objItemInventory::Action() {
  // The flag keeps a second action from adding the same item twice.
  if (_inInventory || !_inventory) return;
  _inventory->AddItem(this);
  _inInventory = true;
}

// Only the slot's x is used; the item's own offset comes on top, so offsets add up along the row.
void objItemInventory::Pickup(Vector3 _toPosition) {
  // An own offset of (0.02, -0.1, 0.5) and a slot x of 0.3 give (0.32, -0.1, 0.5). The result is
  // kept because the put-back after a grab needs it.
  _CalcInvPosition = _InvPosition + Vector3(_toPosition.x, 0, 0);
  LerpToPosition(_CalcInvPosition, _InventoryRotation, _calculatedScale);
  if (_Interactable) _Interactable->DestroyIcon();
  DisableColliders();
}

// Seen from the panel the presenting place lies at the same x whatever the row's offset.
void objItemInventory::Grab() {
  const SceneObject* row = object()->parent();
  const float rowX = row ? row->localPosition().x : 0;
  // With the row shifted to x -0.45 and a grab x of 0.1, the local target is 0.55, which lands at
  // 0.1 in the row's parent. This holds while the row itself is neither turned nor scaled.
  LerpToPosition({_GrabPosition.x - rowX, _GrabPosition.y, kPresentForward + _GrabPosition.z}, _GrabRotation, _originalScale);
  FadeIn();
  if (_animator) _animator->crossFadeInSeconds("GrabIdle", 0.1f);
}

// The argument is ignored; whether the item fades is decided when the put-back runs. Calling again
// restarts the delay.
void objItemInventory::ExitGrab(bool) {
  stopSequence(_LerpLatencyRoutine);
  _LerpLatencyRoutine = startSequence(PutBackAfterDelay());
}

bool objItemInventory::useClipOver() const { return !_animator || _animator->currentStateName() != "Use"; }

bool objItemInventory::fadeOver() const { return !_isFading; }

Sequence objItemInventory::PutBackAfterDelay() {
  co_await seconds(kPutBackDelay);
  // Waiting for the clip keeps the item from shrinking back into its slot in the middle of being
  // used.
  co_await until(this, &objItemInventory::useClipOver);
  LerpToPosition(_CalcInvPosition, _InventoryRotation, _calculatedScale);
  // The inventory is asked only now, after the waiting, so its current state decides and not the
  // one at the time of the call.
  if (_inventory && !_inventory->CheckFadeStatus()) FadeOut();
}

// Zero or less never runs out. From 2, the first use leaves 1 and returns true, and the second
// starts the end and returns false, telling the caller that the item is going.
bool objItemInventory::Use() {
  if (_animator) _animator->play("Use");
  if (_useableCounter <= 0) return true;
  if (_useableCounter == 1) {
    startSequence(EndUsedItem(*this));
    return false;
  }
  --_useableCounter;
  return true;
}

void objItemInventory::UseUp() {
  if (_animator) _animator->play("Use");
  startSequence(EndUsedItem(*this));
}

void objItemInventory::LerpToPosition(Vector3 _toPosition, Vector3 _toRotation, Vector3 _toScale) {
  stopSequence(_LerpLatencyRoutine);
  stopSequence(_MoveRoutine);
  // Kept apart from the object's position so that callers can ask where the item is heading while
  // it still glides.
  _targetPosition = _toPosition;
  _isLerping = true;
  _MoveRoutine = startSequence(glideLocalPose(object(), {_toPosition, _toRotation, _toScale}, true, _lerpTime, _isLerping));
}

void objItemInventory::LerpStop() {
  stopSequence(_MoveRoutine);
  // The stopped glide can no longer clear this itself.
  _isLerping = false;
}

void objItemInventory::Drop() {
  // The glide aims at a pose relative to the row, so it must stop before the parent changes.
  LerpStop();
  object()->setParent(_originalParent.get(), true);
  EnableColliders();
}

void objItemInventory::FadeIn() { fadeTo(1); }

void objItemInventory::FadeOut() { fadeTo(0); }

void objItemInventory::fadeTo(float target) {
  stopSequence(_FadeRoutine);
  _FadeRoutine = startSequence(
      fadeAlpha(target, kFadeSeconds, true, _isFading, [this] { return alpha(); }, [this](float a) { setAlpha(a); }));
}

float objItemInventory::alpha() const {
  const MeshRenderer* first = _meshRenderers.empty() ? nullptr : _meshRenderers.front().get();
  // The first mesh renderer speaks for all, since setAlpha gives them the same value. Without one
  // the item counts as fully opaque.
  return first ? first->drawnMaterial().color().a : 1.0f;
}

// Every mesh and sprite renderer takes the alpha and keeps its own colour.
void objItemInventory::setAlpha(float a) {
  for (auto& r : _meshRenderers)
    if (r) r->material().setColor(r->material().color().withAlpha(a));
  for (auto& s : _spriteRenderers)
    if (s) s->color = s->color.withAlpha(a);
}

void objItemInventory::setColliders(bool on) {
  for (auto& c : _Colliders)
    if (c) c->setEnabled(on);
}

void objItemInventory::EnableColliders() { setColliders(true); }

void objItemInventory::DisableColliders() { setColliders(false); }

void objItemInventory::setLayer(int layer) {
  object()->layer = layer;
  // Reaches direct children only, not their descendants.
  for (const auto& child : object()->children()) child->layer = layer;
}

void objItemInventory::SetLayerStandard() { setLayer(kLayerStandard); }

void objItemInventory::SetLayerUI() { setLayer(kInventoryItemLayerUI); }

GLOAM_REGISTER(objItemInventory) {
  type.base<Behaviour>()
      .field("_InvPosition", &objItemInventory::_InvPosition)
      .field("_InventoryRotation", &objItemInventory::_InventoryRotation)
      .field("_GrabPosition", &objItemInventory::_GrabPosition)
      .field("_GrabRotation", &objItemInventory::_GrabRotation)
      .field("_useableCounter", &objItemInventory::_useableCounter)
      .field("_lerpTime", &objItemInventory::_lerpTime)
      .method("Action", &objItemInventory::Action)
      .method("FadeIn", &objItemInventory::FadeIn)
      .method("FadeOut", &objItemInventory::FadeOut)
      .method("Drop", &objItemInventory::Drop)
      .method("LerpStop", &objItemInventory::LerpStop)
      .method("EnableColliders", &objItemInventory::EnableColliders)
      .method("DisableColliders", &objItemInventory::DisableColliders)
      .method("SetLayerStandard", &objItemInventory::SetLayerStandard)
      .method("SetLayerUI", &objItemInventory::SetLayerUI);
}

}  // namespace gloam
