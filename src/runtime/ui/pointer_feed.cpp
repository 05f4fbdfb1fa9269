#include "runtime/ui/pointer_feed.h"

#include "runtime/input/input_system.h"
#include "runtime/ui/ui_system.h"

namespace gloam {

void PointerFeed::beginFrame(float) {
  state_.clear();
  // The mouse by its own button: the primary pointer also follows touches, and in the touchscreen
  // mode the mouse arrives as finger 0; either way a second contact would press twice.
  if (!input_.mouseAsTouch()) state_.add(0, input_.mousePosition(), input_.key(Key::Mouse0));
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch& t = input_.touch(i);
    bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    state_.add(t.fingerId + 1, t.position, down);
  }
  ui_.setPointers(state_);
}

}  // namespace gloam
