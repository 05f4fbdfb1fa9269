/*
 * Keeps owned objects in order and writes each one's slot number into the object itself, so that
 * taking one out needs no search. Removal from the middle leaves a null, and closeGaps later moves
 * the rest down and renumbers them before a position is given out.
 */
#include "runtime/core/sibling_list.h"

#include <utility>

#include "runtime/core/scene_object.h"

namespace gloam {

SiblingList::SiblingList() = default;
SiblingList::~SiblingList() = default;

std::size_t SiblingList::indexOf(const SceneObject& object) const {
  if (gaps_ > 0) closeGaps();
  return object.siblingSlot_;
}

void SiblingList::append(std::unique_ptr<SceneObject> object) {
  object->siblingSlot_ = items_.size();
  items_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> SiblingList::release(SceneObject* object) {
  const std::size_t slot = object->siblingSlot_;
  // The number may be a slot in another list, so the pointer found there has to match as well.
  if (slot >= items_.size() || items_[slot].get() != object) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(items_[slot]);
  // The last object leaves no gap.
  if (slot + 1 == items_.size())
    items_.pop_back();
  else
    ++gaps_;
  return out;
}

std::vector<std::unique_ptr<SceneObject>> SiblingList::releaseAll() {
  if (gaps_ > 0) closeGaps();
  return std::exchange(items_, {});
}

void SiblingList::closeGaps() const {
  std::size_t out = 0;
  // With A, null, C the object C gets slot 1 and moves there, and the list shrinks to two.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]) continue;
    items_[i]->siblingSlot_ = out;
    if (i != out) items_[out] = std::move(items_[i]);
    ++out;
  }
  items_.resize(out);
  gaps_ = 0;
}

}  // namespace gloam
