// 100 animated objects (a looping clip on the root and a child, half of them mid cross-fade) in
// one animation pass, and the heap allocations of a steady frame.
#include <fstream>

#include <benchmark/benchmark.h>

#include "runtime/animation/animation_system.h"
#include "runtime/animation/animator.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

// Writes a small content folder to a temporary directory, loads a scene of objects whose Animators
// share one controller from it, and times the animation pass alone rather than whole world frames.
// The folder has to be complete before the world opens over it. Whole frames run only as warm-up;
// the timed loop then calls the system directly.
void writeContent(const std::filesystem::path& dir) {
  std::filesystem::copy_file(test::projectContent() / "project.json", dir / "project.json");
  std::filesystem::create_directories(dir / "animations");
  std::ofstream(dir / "animations/sway.json") << R"({"loop": true, "tracks": [
    {"path": "", "rotation": [[0, 0, 0, 0], [0.5, 0, 30, 0], [1, 0, 0, 0]]},
    {"path": "Arm", "position": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]], "rotation": [[0, 0, 0, 0], [1, 90, 0, 0]]}]})";
  // Both states play the same clip, B at half speed, and no transition leads back from B to A.
  std::ofstream(dir / "animations/rig.json") << R"({"parameters": {"go": false},
    "states": [{"name": "A", "clip": "animations/sway.json"}, {"name": "B", "clip": "animations/sway.json", "speed": 0.5}],
    "transitions": [{"from": "A", "to": "B", "when": {"go": true}, "duration": 1000}]})";
}

void BM_HundredAnimatedObjects(benchmark::State& state) {
  test::TempDir dir;
  writeContent(dir.path());
  test::TestWorld world(dir.path());
  nlohmann::json objects = nlohmann::json::array();
  // The child's name has to match the clip's "Arm" track path.
  for (int i = 0; i < 100; ++i)
    objects.push_back({{"name", "Swing" + std::to_string(i)},
                       {"components", {{{"type", "Animator"}, {"fields", {{"controller", "animations/rig.json"}}}}}},
                       {"children", {{{"name", "Arm"}}}}});
  world.load({{"objects", objects}});
  int i = 0;
  // Odd positions get the flag: 1, 3, up to 99, so 50 of the 100.
  for (Animator* a : world->findComponents<Animator>())
    if (i++ % 2) a->setBool("go", true);
  // These frames come before the allocation baseline, so their one-time work stays out of the
  // count.
  world.frames(3);
  auto* animation = world->system<AnimationSystem>();
  const std::uint64_t before = allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    animation->animate(1.0f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_HundredAnimatedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam::bench
