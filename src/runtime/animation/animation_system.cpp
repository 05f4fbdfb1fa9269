/*
 * Runs animators before clip players from two lists of plain pointers, where each item remembers
 * its own slot in systemIndex. That index makes a second add do nothing and lets removal go
 * straight to the slot. A removal during a walk only empties the slot, and the list is closed up
 * and renumbered once the walk ends.
 */
#include "runtime/animation/animation_system.h"

#include <algorithm>

#include "runtime/animation/animator.h"
#include "runtime/animation/clip_player.h"

namespace gloam {

template <class T>
void AnimationSystem::Roster<T>::add(T& item) {
  if (item.systemIndex >= 0) return;
  item.systemIndex = static_cast<int>(items.size());
  items.push_back(&item);
}

template <class T>
void AnimationSystem::Roster<T>::remove(T& item) {
  const int index = item.systemIndex;
  if (index < 0) return;
  // Moving the last item into a slot already passed would make the walk miss it this frame.
  if (walking) {
    items[static_cast<std::size_t>(index)] = nullptr;
    holes = true;
  } else {
    items[static_cast<std::size_t>(index)] = items.back();
    items[static_cast<std::size_t>(index)]->systemIndex = index;
    items.pop_back();
  }
  // Set after the swap, because an item that is itself the last one has its index written back
  // just above.
  item.systemIndex = -1;
}

template <class T>
void AnimationSystem::Roster<T>::advance(float delta) {
  walking = true;
  // Items added during the walk start on the next frame.
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i)
    if (T* item = items[i]) item->advance(delta);
  walking = false;
  if (!holes) return;
  holes = false;
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->systemIndex = static_cast<int>(i);
}

AnimationSystem::AnimationSystem() {
  animators_.items.reserve(256);
  players_.items.reserve(256);
}

void AnimationSystem::add(Animator& animator) { animators_.add(animator); }
void AnimationSystem::remove(Animator& animator) { animators_.remove(animator); }
void AnimationSystem::add(ClipPlayer& player) { players_.add(player); }
void AnimationSystem::remove(ClipPlayer& player) { players_.remove(player); }

void AnimationSystem::animate(float delta) {
  animators_.advance(delta);
  players_.advance(delta);
}

}  // namespace gloam
