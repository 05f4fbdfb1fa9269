// A vase shattering into its pieces on real Bullet: the frame in which it breaks (copying the
// fractured template, thirteen new bodies, the impulses, the sound) and the 60 frames that follow
// while the pieces fly and settle, with the heap allocations of those following frames: the first
// few still meet the new objects (first contacts, first draws), the rest are steady.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "runtime/physics/physics_body.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

using Clock = std::chrono::steady_clock;

const nlohmann::json kScene = {
    {"objects",
     {{{"name", "Floor"},
       {"position", {0, -0.5, 0}},
       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {20, 1, 20}}}}}}}},
      {{"name", "Vase"}, {"template", "templates/Vase"}, {"position", {0, 0.25, 0}}},
      {{"name", "Ball"},
       {"position", {-1.5, 0.25, 0}},
       {"components",
        {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.1}}}},
         {{"type", "PhysicsBody"}, {"fields", {{"mass", 2}, {"useGravity", false}}}}}}}}}};

double millisecondsOf(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_BreakableShatter(benchmark::State& state) {
  std::vector<double> shatter, following;
  constexpr int kSettling = 6;
  std::uint64_t settlingAllocations = 0, steadyAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::TestWorld w;
    w.load(kScene);
    w.frames(30);  // the vase settles on the floor
    w->find("Ball")->getComponent<PhysicsBody>()->setVelocity({9, 0, 0});
    state.ResumeTiming();
    for (int frame = 0; frame < 60 && w->find("Vase"); ++frame) {
      const Clock::time_point start = Clock::now();
      w.frames(1);
      if (!w->find("Vase")) shatter.push_back(millisecondsOf(Clock::now() - start));
    }
    for (int frame = 0; frame < 60; ++frame) {
      const std::uint64_t before = allocationCount();
      const Clock::time_point start = Clock::now();
      w.frames(1);
      following.push_back(millisecondsOf(Clock::now() - start));
      (frame < kSettling ? settlingAllocations : steadyAllocations) += allocationCount() - before;
    }
  }
  // The frame that breaks the vase is the one whose end removes it.
  std::sort(shatter.begin(), shatter.end());
  std::sort(following.begin(), following.end());
  auto percentile = [](const std::vector<double>& v, double p) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
  };
  state.counters["shatter_frame_ms_median"] = percentile(shatter, 0.5);
  state.counters["shatter_frame_ms_max"] = shatter.empty() ? 0.0 : shatter.back();
  state.counters["following_frames_ms_p99"] = percentile(following, 0.99);
  const double runs = static_cast<double>(state.iterations());
  state.counters["allocs_first_6_following_frames"] = static_cast<double>(settlingAllocations) / runs;
  state.counters["allocs_per_steady_frame"] = static_cast<double>(steadyAllocations) / (runs * (60 - kSettling));
  state.counters["broke"] = static_cast<double>(shatter.size()) / runs;
}
BENCHMARK(BM_BreakableShatter)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace gloam::bench
