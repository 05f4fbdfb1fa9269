// A frame of the Arena with the ghost awake and ten walking enemies chasing the player in the
// middle room: their decisions, path queries, door checks, root motion, crowd separation, the
// physics and the rest of the headless frame. Prints the median and the 99th percentile of the
// frame times and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/Ghost.h"
#include "game/player/Player.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

constexpr int kEnemies = 10;
constexpr int kWarmUp = 600;

void setUpChase(test::TestWorld& w) {
  w->loadSceneNow("Arena");
  SceneObject& player = *w->findWithTag("Playr");
  // The player stands in the middle room and does not die of the blows.
  player.setPosition({-2, 0.98f, -3});
  player.getComponent<Player>()->HP = 1 << 30;
  SceneObject* objects = w->findWithTag("Objects");
  const SceneObject& enemy = *w.content().templateRoot("templates/Enemy");
  for (int i = 0; i < kEnemies; ++i) {
    const Vector3 at{8.0f + 2.5f * static_cast<float>(i % 4), 0, -8.0f + 4.0f * static_cast<float>(i / 4)};
    w->instantiate(enemy, at, Quaternion::euler({0, 270, 0}), objects);
  }
  w.frames(1);
  for (Enemy* e : objects->getComponentsInChildren<Enemy>()) e->AttackPlayer();
  // Moved away before its first physics step, the player never enters the trigger that wakes it.
  w->findWithTag("Ghost")->getComponent<Ghost>()->InitGhost(2);
}

double percentile(std::vector<double>& samples, double p) {
  const auto k = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
  return samples[k];
}

void BM_ArenaChaseFrame(benchmark::State& state) {
  test::TestWorld w;
  setUpChase(w);
  for (int i = 0; i < kWarmUp; ++i) w.frames(1);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  const std::size_t linesBefore = w.log.lines().size();
  const std::uint64_t before = allocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    w.frames(1);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(micros.size());
  // Every log line the test world keeps is a string of its own: the routines' lines show here.
  state.counters["log_lines_per_frame"] =
      static_cast<double>(w.log.lines().size() - linesBefore) / static_cast<double>(micros.size());
  // Where the player ended: 16 m after the ghost's strike and respawn; a player pushed through a
  // wall and falling would show as a large number.
  const Vector3 player = w->findWithTag("Playr")->position();
  state.counters["player_moved_m"] = Vector3::distance(player, {-2, 0.98f, -3});
  int chasing = 0;
  for (Enemy* e : w->findWithTag("Objects")->getComponentsInChildren<Enemy>())
    chasing += e->isFollowRoutine || e->isAttackRoutine ? 1 : 0;
  state.counters["enemies_following_or_attacking"] = chasing;
  state.counters["p50_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_ArenaChaseFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam::bench
