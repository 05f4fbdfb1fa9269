#include "runtime/ui/pointer_feed.h"

#include "runtime/input/input_system.h"
#include "runtime/ui/ui_system.h"

namespace gloam {

void PointerFeed::beginFrame(float) {
  state_.clear();
  // In the touchscreen mode the mouse already arrives as finger 0; reporting it twice would press
  // a button with two contacts.
  if (!input_.mouseAsTouch()) state_.add(0, input_.pointerPosition(), input_.pointerHeld());
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch& t = input_.touch(i);
    bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    state_.add(t.fingerId + 1, t.position, down);
  }
  ui_.setPointers(state_);
}

}  // namespace gloam
