#pragma once
// The one source of randomness, seedable so that headless runs repeat exactly.
#include <cstdint>

namespace gloam {

class Random {
 public:
  static void seed(std::uint64_t seed);
  // An integer in [lo, hi); lo when the range is empty.
  static int range(int lo, int hi);
  // A float in [lo, hi], both ends included.
  static float range(float lo, float hi);
  // A float in [0, 1].
  static float value();
  // What identifies the source's state: the seed and how many numbers were drawn since.
  static std::uint64_t seedValue();
  static std::uint64_t draws();
};

}  // namespace gloam
