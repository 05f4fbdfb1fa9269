#include "runtime/core/random.h"

#include <random>

namespace gloam {
namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e(5489u);
  return e;
}
}  // namespace

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Drawn by hand rather than through a distribution so the sequence is the same with every library.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return lo + static_cast<int>(engine()() % span);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1.
  return static_cast<float>(engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace gloam
