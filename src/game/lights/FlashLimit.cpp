#include "game/lights/FlashLimit.h"

namespace gloam {

void FlashLimit::reset(float brightness) {
  peak_ = brightness;
  rising_ = true;
  turnCount_ = 0;
  oldest_ = 0;
}

bool FlashLimit::turnFree(double t) const { return turnCount_ < kTurnsPerSecond || t - turns_[oldest_] >= 1.0; }

float FlashLimit::limit(float wanted, double t) {
  const bool further = rising_ ? wanted >= peak_ : wanted <= peak_;
  if (further) {
    peak_ = wanted;
    return wanted;
  }
  const float back = rising_ ? peak_ - wanted : wanted - peak_;
  if (back <= kMaxSwing) return wanted;
  if (!turnFree(t)) return rising_ ? peak_ - kMaxSwing : peak_ + kMaxSwing;
  // The three newest turn times stay in a ring; the oldest is the one to compare with.
  if (turnCount_ < kTurnsPerSecond) {
    turns_[turnCount_++] = t;
  } else {
    turns_[oldest_] = t;
    oldest_ = (oldest_ + 1) % kTurnsPerSecond;
  }
  rising_ = !rising_;
  peak_ = wanted;
  return wanted;
}

}  // namespace gloam
