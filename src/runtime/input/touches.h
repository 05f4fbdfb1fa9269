#pragma once
// Fingers on the screen (or the mouse standing in for one): each frame's list of touches with
// their phase. Like keys, a touch that begins and ends between two frames still shows Began in
// one frame and Ended in the next.
#include <array>
#include <cstdint>

#include "runtime/core/math.h"

namespace gloam {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  // Small and reused: the first free slot when the finger came down.
  int fingerId = 0;
  // Screen pixels, origin at the bottom left, y up.
  Vector2 position;
  // Movement since the previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Touches {
 public:
  static constexpr int kMaxTouches = 10;

  // Backend reports, keyed by the backend's own finger id.
  void begin(std::int64_t source, Vector2 position);
  void move(std::int64_t source, Vector2 position);
  void end(std::int64_t source, bool canceled);
  // Ends every touch (focus lost, mouse stops standing in for a finger).
  void cancelAll();
  // Start of a frame.
  void advance();

  int count() const { return count_; }
  // index in 0..count()-1, in finger order.
  const Touch& touch(int index) const { return frame_[index]; }

 private:
  struct Slot {
    bool used = false;
    bool ending = false;  // an end was reported; the finger id may come back as a new touch
    bool pendingBegin = false;
    bool pendingEnd = false;
    bool canceled = false;
    std::int64_t source = 0;
    Vector2 position, framePosition;
    TouchPhase phase = TouchPhase::Began;
  };
  Slot* find(std::int64_t source);

  std::array<Slot, kMaxTouches> slots_;
  std::array<Touch, kMaxTouches> frame_;
  int count_ = 0;
};

}  // namespace gloam
