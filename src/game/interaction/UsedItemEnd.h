#pragma once
// How a used-up item leaves, whether it was held in the hand or kept in the inventory: back under
// its original parent with its colliders off, a second for the use to be seen, the use clip played
// out, then a fade before the object goes.
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"

namespace gloam {

template <class Item>
Sequence EndUsedItem(Item& item) {
  // An item used while it still glides (presenting itself) would have the glide go on writing its
  // pose in the original parent's space, far from where it was used.
  item.stopSequence(item._LerpLatencyRoutine);
  item.LerpStop();
  item.object()->setParent(item._originalParent.get(), true);
  for (auto& c : item._Colliders)
    if (c) c->setEnabled(false);
  co_await seconds(1);
  co_await until(&item, &Item::useClipOver);
  item.FadeOut();
  co_await until(&item, &Item::fadeOver);
  destroy(item.object());
}

}  // namespace gloam
