#include "runtime/input/key_states.h"

namespace gloam {

namespace {
constexpr std::size_t kMaxPending = 256;
}

KeyStates::KeyStates() { pending_.reserve(kMaxPending); }

void KeyStates::report(Key key, bool down) {
  if (!valid(key) || pending_.size() >= kMaxPending) return;
  pending_.push_back({key, down});
}

void KeyStates::releaseRange(Key first, Key last) {
  for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k)
    if (held_[k]) report(static_cast<Key>(k), false);
}

void KeyStates::advance() {
  down_.reset();
  up_.reset();
  appliedThisFrame_.reset();
  std::size_t kept = 0;
  for (const Transition& t : pending_) {
    std::size_t i = index(t.key);
    // A second transition of the same key waits for the next frame, so no edge is lost.
    if (appliedThisFrame_[i]) {
      pending_[kept++] = t;
      continue;
    }
    if (t.down == held_[i]) continue;  // key repeat or a release of a key never seen going down
    held_[i] = t.down;
    (t.down ? down_ : up_)[i] = true;
    appliedThisFrame_[i] = true;
  }
  pending_.resize(kept);
}

Key KeyStates::highestHeld() const {
  for (int k = kKeyCount - 1; k > 0; --k)
    if (held_[k]) return static_cast<Key>(k);
  return Key::None;
}

}  // namespace gloam
