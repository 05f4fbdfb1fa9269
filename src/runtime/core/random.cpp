#include "runtime/core/random.h"

#include <random>

namespace gloam {
namespace {
struct Source {
  std::uint64_t seed = 5489u;
  std::uint64_t draws = 0;
  std::mt19937_64 engine{5489u};
};

Source& source() {
  static Source s;
  return s;
}

std::uint64_t draw() {
  ++source().draws;
  return source().engine();
}
}  // namespace

void Random::seed(std::uint64_t s) {
  source().seed = s;
  source().draws = 0;
  source().engine.seed(s);
}

std::uint64_t Random::seedValue() { return source().seed; }
std::uint64_t Random::draws() { return source().draws; }

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Drawn by hand rather than through a distribution so the sequence is the same with every library.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return lo + static_cast<int>(draw() % span);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1.
  return static_cast<float>(draw() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace gloam
