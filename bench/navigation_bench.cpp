// Navigation costs: building a 50 x 50 m level with 200 obstacles (cold and from the cache),
// path queries, and 20 agents moving in one frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "runtime/navigation/nav_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/box_collider.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam {
namespace {

// Times the navigation system alone by calling `build`, `findPath` and `update` directly instead
// of running whole frames. Each benchmark first fills its own world through `level`, whose fixed
// random seed repeats the same layout for all of them. The path and agent benchmarks must build
// the mesh before their first query or update, and they do so outside the timed loop.
void level(World& w) {
  auto add = [&](Vector3 p, Vector3 size) {
    SceneObject* o = w.createObject("Static");
    o->isStatic = true;
    o->setPosition(p);
    o->addComponent<BoxCollider>()->size = size;
  };
  add({0, -0.5f, 0}, {50, 1, 50});
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spread(-23, 23), extent(0.5f, 2.5f);
  // Obstacles are 2 high and centred at y = 1, so they stand on the floor's top at y = 0. The
  // widest reaches 23 + 1.25 = 24.25, inside the floor's edge at 25.
  for (int i = 0; i < 200; ++i) add({spread(rng), 1, spread(rng)}, {extent(rng), 2, extent(rng)});
}

void BuildNavMeshCold(benchmark::State& state) {
  test::TestWorld t;
  level(t.world());
  Navigation& nav = *t->system<Navigation>();
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied before each build with the clock stopped; otherwise later iterations could load the
    // mesh that the first one stored.
    std::filesystem::remove_all(t->app().dataPath / "navcache");
    state.ResumeTiming();
    nav.build();
  }
  // Describes the last build only: 0 confirms that it was computed, not loaded.
  state.counters["from_cache"] = nav.builtFromCache();
}
BENCHMARK(BuildNavMeshCold)->Unit(benchmark::kMillisecond);

void BuildNavMeshCached(benchmark::State& state) {
  test::TestWorld t;
  level(t.world());
  Navigation& nav = *t->system<Navigation>();
  // This untimed build fills the cache for the timed ones.
  nav.build();
  for (auto _ : state) nav.build();
  state.counters["from_cache"] = nav.builtFromCache();
}
BENCHMARK(BuildNavMeshCached)->Unit(benchmark::kMillisecond);

void PathQuery(benchmark::State& state) {
  test::TestWorld t;
  level(t.world());
  Navigation& nav = *t->system<Navigation>();
  nav.build();
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> spread(-24, 24);
  std::vector<Vector3> points(256);
  for (Vector3& p : points) p = {spread(rng), 0, spread(rng)};
  NavPath path;
  // Reserved before counting starts and reused by every query, so growth up to 512 corners adds no
  // allocations.
  path.corners.reserve(512);
  std::size_t i = 0;
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    // The masks wrap the indices within 256 points: i = 200 pairs point 200 with 301 & 255 = 45.
    // An offset of 101 never pairs a point with itself.
    nav.findPath(points[i & 255], points[(i + 101) & 255], path);
    ++i;
  }
  state.counters["allocs_per_query"] = static_cast<double>(bench::allocationCount() - before) / state.iterations();
}
BENCHMARK(PathQuery);

void TwentyAgentsOneFrame(benchmark::State& state) {
  test::TestWorld t;
  level(t.world());
  Navigation& nav = *t->system<Navigation>();
  nav.build();
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> spread(-22, 22);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    SceneObject* o = t.world().createObject("Agent");
    o->setPosition({spread(rng), 0, spread(rng)});
    agents.push_back(o->addComponent<NavAgent>());
  }
  std::vector<Vector3> goals(64);
  for (Vector3& g : goals) g = {spread(rng), 0, spread(rng)};
  std::size_t next = 0;
  auto retarget = [&] {
    // An agent gets a new goal only when no request is pending and it has no path or is within 0.5
    // of the end. The 64 goals are handed out in turn and then repeat.
    for (NavAgent* a : agents)
      if (!a->pathPending() && (!a->hasPath() || a->remainingDistance() < 0.5f)) a->setDestination(goals[next++ & 63]);
  };
  retarget();
  for (int i = 0; i < 10; ++i) nav.update(1.0f / 60);
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    nav.update(1.0f / 60);
    state.PauseTiming();
    // Stopping the clock does not stop the allocation counter, so what `retarget` allocates is
    // part of allocs_per_frame.
    retarget();
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) / state.iterations();
}
BENCHMARK(TwentyAgentsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam
