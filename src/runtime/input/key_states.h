#pragma once
// Held, went-down and went-up states of every key code, advanced once a frame. Backends report
// transitions as they come; each frame applies at most one transition per key, so a tap that goes
// down and up between two frames is still seen as down (and held) in one frame and up in the next.
#include <bitset>
#include <cstddef>
#include <vector>

#include "runtime/input/key.h"

namespace gloam {

class KeyStates {
 public:
  KeyStates();

  // A backend saw the key go down or up.
  void report(Key key, bool down);
  // Releases every held key in the range [first, last] (a gamepad unplugged, focus lost).
  void releaseRange(Key first, Key last);
  // Start of a frame: applies the reported transitions.
  void advance();

  bool held(Key key) const { return valid(key) && held_[index(key)]; }
  bool wentDown(Key key) const { return valid(key) && down_[index(key)]; }
  bool wentUp(Key key) const { return valid(key) && up_[index(key)]; }
  bool anyHeld() const { return held_.any(); }
  // The held key with the highest code, or None.
  Key highestHeld() const;

 private:
  struct Transition {
    Key key;
    bool down;
  };
  static bool valid(Key key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCount; }
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

  std::bitset<kKeyCount> held_, down_, up_, appliedThisFrame_;
  // Reported but not yet applied, oldest first; bounded so a flood of events cannot grow it.
  std::vector<Transition> pending_;
};

}  // namespace gloam
