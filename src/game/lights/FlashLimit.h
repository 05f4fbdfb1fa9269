#pragma once
// Keeps a light from flashing, after the common photosensitivity guideline: its brightness may
// turn (rise after falling, or fall after rising) by more than half at most three times in any
// second. A larger turn beyond that is cut to half and the light waits for the next free turn.
namespace gloam {

class FlashLimit {
 public:
  static constexpr float kMaxSwing = 0.5f;
  static constexpr int kTurnsPerSecond = 3;

  // Starts over from a brightness, with no turns counted.
  void reset(float brightness);
  // The brightness to show at game time t instead of the wanted one.
  float limit(float wanted, double t);

 private:
  bool turnFree(double t) const;

  // The extreme reached since the last counted turn, and the direction that reached it.
  float peak_ = 1;
  bool rising_ = true;
  double turns_[kTurnsPerSecond] = {};
  int turnCount_ = 0;
  int oldest_ = 0;
};

}  // namespace gloam
