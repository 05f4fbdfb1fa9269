// Figures of the story's ten scenes, each printed beside its target:
// - the load (the scene built, the navigation mesh made, the first frame run) cold, in a new world
//   over an empty data folder, and with the navigation cache an earlier run left there
//   (target <= 150 ms cold, <= 50 ms cached). A menu's settings object starts deriving the save
//   store's key on a worker thread; a new data folder replaces the store, which waits for the
//   earlier run's key, as a later start of the game waits for it to read the stored settings:
//   the menus' wall time is mostly that wait;
// - the logic of a frame (the headless world: behaviours, sequences, physics, navigation,
//   animation, sound and interface state, nothing drawn) on one core, as the thread's processor
//   time, p50 and p99 over the frames
//   of the autoplay's route through the scene started alone (the hub also at each later visit),
//   up to 20 s of play or the frame that loads the next scene, with the heap allocations on the
//   way; where the autoplay has no goal (the menus, the end scenes) the player stands
//   (target <= 0.5 ms p50, <= 2 ms p99, printed in microseconds);
// - a steady frame standing at the start, 10 s in, with its heap allocations (target 0);
// - draw calls and triangles of the start view in a 1280 x 720 window, 1.5 s in, with the eyes
//   open, the hub at each visit too (software OpenGL under Xvfb; target <= 150 draw calls);
// - frames a second of the start view in a 1280 x 720 window on the software rasteriser (llvmpipe;
//   run it pinned to two cores: taskset -c 0,1), by the wall clock, with the draw calls, the
//   pixels the scene's renderers shade in a frame (each time one is drawn over: the overdraw), the
//   device's name and the machine's load average beside it (other builds on a shared machine take
//   cores from the rasteriser's threads) (target >= 30 fps; the hub at full resolution >= 15);
// - the whole story by the autoplay in the touchscreen mode, from the main menu to the end menu,
//   headless in-process, wall time (target <= 60 s).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>

#include "game/autoplay/Autoplay.h"
#include "game/core/Settings.h"
#include "game/story/Management.h"
#include "runtime/core/log.h"
#include "runtime/engine.h"
#include "runtime/navigation/navigation.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screen.h"
#include "runtime/render/static_batches.h"
#include "support/alloc_counter.h"
#include "support/story_scenes.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The processor time of this thread: a frame's own work, without the time slices that other
// programs on a busy machine take from it.
double threadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The project's content, or the folder that GLOAM_CONTENT names (a level in the making elsewhere).
std::filesystem::path contentFolder() {
  const char* other = std::getenv("GLOAM_CONTENT");
  return other && *other ? std::filesystem::path(other) : test::projectContent();
}

std::unique_ptr<World> worldOver(const std::filesystem::path& data, bool headless = true) {
  EngineOptions options;
  options.content = contentFolder();
  options.dataDir = data;
  options.headless = headless;
  return createWorld(options);
}

// A world's end leaves the settings singleton behind (a main menu makes one); the next starts clean.
void endWorld(std::unique_ptr<World>& w) {
  w.reset();
  Settings::_SettingsInstance = nullptr;
}

void measureLoad(benchmark::State& state, const std::string& scene, bool navigationCached) {
  std::int64_t runs = 0, fromCache = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::TempDir data;
    if (navigationCached) {
      std::unique_ptr<World> earlier = worldOver(data.path());
      earlier->loadSceneNow(scene);  // leaves the navigation cache behind
      endWorld(earlier);
    }
    std::unique_ptr<World> w = worldOver(data.path());
    state.ResumeTiming();

    w->loadSceneNow(scene);
    w->frame(kFrame);

    state.PauseTiming();
    const Navigation* navigation = w->system<Navigation>();
    fromCache += navigation && navigation->builtFromCache() ? 1 : 0;
    endWorld(w);
    ++runs;
    state.ResumeTiming();
  }
  state.counters["mesh_from_cache"] = static_cast<double>(fromCache) / static_cast<double>(runs);
  state.SetLabel(navigationCached ? "target <= 50 ms" : "target <= 150 ms");
}

// Loads the scene; `stage`, where above 0, is the game manager's first stage (a later visit of
// the hub), set before the first frame.
void startAt(World& w, const std::string& scene, int stage) {
  w.loadSceneNow(scene);
  if (Management* management = w.findComponent<Management>(); management && stage > 0) management->Stage = stage;
}

// Keeps the measuring thread on the core it runs on, so the percentiles are of one core's work.
void stayOnThisCore() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
}

double percentile(std::vector<double> sorted, double p) {
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

void measureRouteFrames(benchmark::State& state, const std::string& scene, int stage) {
  stayOnThisCore();
  std::vector<double> costs;
  double walked = 0;
  std::uint64_t allocations = 0;
  std::int64_t allocatingFrames = 0;
  for (auto _ : state) {
    test::TempDir data;
    std::unique_ptr<World> w = worldOver(data.path());
    startAt(*w, scene, stage);
    Autoplay autoplay(*w);
    // The first frame runs every start callback once; it belongs to the load.
    autoplay.beforeFrame();
    w->frame(kFrame);
    costs.clear();
    const SceneObject* player = w->findWithTag("Playr");
    Vector3 last = player ? player->position() : Vector3{};
    bool playing = true;
    for (int i = 0; i < 20 * 60; ++i) {
      if (playing) autoplay.beforeFrame();
      // Where the story ends (the end scenes) the player stands on.
      playing = playing && !w->app().quitRequested;
      w->app().quitRequested = false;
      const std::uint64_t allocatedBefore = allocationCount();
      const double start = threadMicroseconds();
      w->frame(kFrame);
      const double cost = threadMicroseconds() - start;
      const std::uint64_t allocated = allocationCount() - allocatedBefore;
      if (w->sceneName() != scene) break;  // that frame built the next scene
      costs.push_back(cost);
      allocations += allocated;
      allocatingFrames += allocated > 0 ? 1 : 0;
      if (player) {
        walked += (player->position() - last).magnitude();
        last = player->position();
      }
    }
    endWorld(w);
  }
  if (costs.empty()) {
    state.SkipWithError("no frame of the scene ran");
    return;
  }
  state.counters["p50_us"] = percentile(costs, 0.5);
  state.counters["p99_us"] = percentile(costs, 0.99);
  state.counters["max_us"] = percentile(costs, 1.0);
  state.counters["frames"] = static_cast<double>(costs.size());
  state.counters["metres_walked"] = walked;
  // What happens on the way (a door opens, a sound starts, a sequence begins) may allocate once;
  // a steady walk does not.
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(costs.size());
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  state.SetLabel("target <= 500 us p50, <= 2000 us p99");
}

void measureStandingFrame(benchmark::State& state, const std::string& scene) {
  test::TempDir data;
  std::unique_ptr<World> w = worldOver(data.path());
  w->loadSceneNow(scene);
  for (int i = 0; i < 600; ++i) w->frame(kFrame);  // past the eyes opening and every first use
  const std::uint64_t before = allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    w->frame(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
  state.SetLabel("target 0 allocations");
  endWorld(w);
}

void measureStartView(benchmark::State& state, const std::string& scene, int stage) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  test::TempDir data;
  std::unique_ptr<World> w = worldOver(data.path(), false);
  Screen::setResolution(1280, 720, false);
  startAt(*w, scene, stage);
  for (int i = 0; i < 90; ++i) w->frame(kFrame);  // the eyes open from 0.2 s to 1.2 s
  RenderSystem& renderer = *w->system<RenderSystem>();
  for (auto _ : state) w->frame(kFrame);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["static_batches"] = renderer.staticBatches().batchCount();
  state.SetLabel("target <= 150 draw calls");
  endWorld(w);
}

// The machine's load over the last minute, or -1 where the system does not tell.
double loadAverage() {
  double load = -1;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  return load;
}

void measureFrameRate(benchmark::State& state, const std::string& scene) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  test::TempDir data;
  std::unique_ptr<World> w = worldOver(data.path(), false);
  Screen::setResolution(1280, 720, false);
  w->loadSceneNow(scene);
  for (int i = 0; i < 90; ++i) w->frame(kFrame);  // the eyes open from 0.2 s to 1.2 s
  RenderSystem& renderer = *w->system<RenderSystem>();
  const double loadBefore = loadAverage();
  std::int64_t frames = 0;
  for (auto _ : state) {
    w->frame(kFrame);
    ++frames;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["shadow_draws"] = renderer.stats().shadowDrawCalls;
  state.counters["depth_draws"] = renderer.stats().depthDrawCalls;
  // Counted apart from the timed frames: counting waits for the device after every view.
  renderer.setCountingPixels(true);
  w->frame(kFrame);
  renderer.setCountingPixels(false);
  state.counters["lit_pixels"] = static_cast<double>(renderer.stats().litPixels);
  state.counters["pixel_lights"] = static_cast<double>(renderer.stats().pixelLights);
  state.counters["load_avg"] = (loadBefore + loadAverage()) / 2;
  state.SetLabel(std::string(renderer.deviceName()) +
                 (scene == "Level_1" ? ", target >= 15 fps at full resolution, 30 scaled" : ", target >= 30 fps"));
  endWorld(w);
}

void BM_WholeStoryByAutoplay(benchmark::State& state) {
  std::int64_t frames = 0;
  int exitCode = 0;
  for (auto _ : state) {
    test::TempDir data;
    std::unique_ptr<World> w = worldOver(data.path());
    w->loadSceneNow(w->settings().firstScene);
    Autoplay autoplay(*w);
    frames = 0;
    while (!w->app().quitRequested) {
      autoplay.beforeFrame();
      w->frame(kFrame);
      ++frames;
    }
    exitCode = w->app().exitCode;
    endWorld(w);
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["exit_code"] = exitCode;
  state.SetLabel("target <= 60 s");
}
BENCHMARK(BM_WholeStoryByAutoplay)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// One benchmark of each kind a scene, named by it: BM_LoadCold/Level_3 and so on. The game's log
// lines would bury the figures.
const bool kRegistered = [] {
  Log::setSink([](std::string_view) {});
  for (const test::StoryScene& scene : test::storyScenes()) {
    const std::string name = scene.name;
    benchmark::RegisterBenchmark(("BM_LoadCold/" + name).c_str(), measureLoad, name, false)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark(("BM_LoadNavigationCached/" + name).c_str(), measureLoad, name, true)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark(("BM_RouteFrameLogic/" + name).c_str(), measureRouteFrames, name, 0)
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("BM_StandingFrame/" + name).c_str(), measureStandingFrame, name)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_StartView/" + name).c_str(), measureStartView, name, 0)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark(("BM_FrameRate/" + name).c_str(), measureFrameRate, name)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);
  }
  // The later visits of the hub, each with its own doors, lights and scares.
  for (int stage : test::hubVisitStages()) {
    if (stage == 1) continue;
    const std::string visit = "/Level_1/stage:" + std::to_string(stage);
    benchmark::RegisterBenchmark(("BM_RouteFrameLogic" + visit).c_str(), measureRouteFrames, std::string("Level_1"), stage)
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("BM_StartView" + visit).c_str(), measureStartView, std::string("Level_1"), stage)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  }
  return true;
}();

}  // namespace
}  // namespace gloam::bench
