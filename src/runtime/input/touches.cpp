/*
 * Turns finger reports that arrive between frames into one list of touches a frame. begin, move
 * and end only mark slots; advance then gives each used slot its phase, and a slot's index serves
 * as the fingerId.
 */
#include "runtime/input/touches.h"

namespace gloam {

Touches::Slot* Touches::find(std::int64_t source) {
  for (Slot& s : slots_)
    if (s.used && !s.ending && s.source == source) return &s;
  return nullptr;
}

void Touches::begin(std::int64_t source, Vector2 position) {
  // A source already down is ignored. With all ten slots taken the new finger is dropped, and its
  // later moves and ends find nothing.
  if (find(source)) return;
  for (Slot& s : slots_) {
    if (s.used) continue;
    s = Slot{};
    s.used = true;
    s.pendingBegin = true;
    s.source = source;
    s.position = s.framePosition = position;
    return;
  }
}

void Touches::move(std::int64_t source, Vector2 position) {
  if (Slot* s = find(source)) s->position = position;
}

void Touches::end(std::int64_t source, bool canceled) {
  if (Slot* s = find(source)) {
    s->ending = true;
    s->pendingEnd = true;
    s->canceled = canceled;
  }
}

void Touches::cancelAll() {
  for (Slot& s : slots_)
    if (s.used && !s.ending) end(s.source, true);
}

void Touches::advance() {
  count_ = 0;
  for (int i = 0; i < kMaxTouches; ++i) {
    Slot& s = slots_[i];
    if (!s.used) continue;
    // The end was listed last frame; only now may the index be reused.
    if (s.phase == TouchPhase::Ended || s.phase == TouchPhase::Canceled) {
      s.used = false;
      continue;
    }
    Vector2 delta = s.position - s.framePosition;
    if (s.pendingBegin) {
      s.pendingBegin = false;
      s.phase = TouchPhase::Began;
      delta = Vector2();
    } else if (s.pendingEnd) {
      s.phase = s.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else {
      s.phase = delta.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    s.framePosition = s.position;
    frame_[count_++] = Touch{i, s.position, delta, s.phase};
  }
}

}  // namespace gloam
