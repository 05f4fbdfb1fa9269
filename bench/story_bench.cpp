// Figures of the story's menus and saves: from the main menu's choice of a slot to the first frame
// of "Level_1" (the asynchronous load with the player and the navigation mesh), cold and with the
// navigation cache of an earlier run; a save of a slot's two records, durable; the main menu's
// first frame; and the program as a player starts it: its headless start-up, and the whole story
// played by the autoplay in each control mode it drives, each beside its target.
//
// The frames run back to back at 1/60 s each, so the wall time is the work of the load. On a device
// the main menu's own waits come on top: 0.1 s before the load starts, and 0.4 s more after an
// interstitial (the phone-VR main menu), counted here as `menu_wait_frames`.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

#include "game/core/Settings.h"
#include "game/menus/ConsentDialogue.h"
#include "game/menus/MainMenu.h"
#include "game/story/Management.h"
#include "runtime/engine.h"
#include "runtime/navigation/navigation.h"
#include "support/program_run.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<World> worldOver(const std::filesystem::path& data) {
  EngineOptions options;
  options.content = test::projectContent();
  options.dataDir = data;
  options.headless = true;
  return createWorld(options);
}

// The main menu with the consent question answered, as a returning player sees it.
std::unique_ptr<World> mainMenu(const std::filesystem::path& data) {
  std::unique_ptr<World> w = worldOver(data);
  w->loadSceneNow("MainMenu");
  w->frame(kFrame);
  if (ConsentDialogue* consent = w->findComponent<ConsentDialogue>()) consent->Decline();
  w->frame(kFrame);
  return w;
}

void measureMenuToFirstLevelFrame(benchmark::State& state, bool navigationCached) {
  std::int64_t frames = 0, runs = 0, meshes = 0, fromCache = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::TempDir data;
    if (navigationCached) mainMenu(data.path())->loadSceneNow("Level_1");  // leaves the cache behind
    Settings::_SettingsInstance = nullptr;
    std::unique_ptr<World> w = mainMenu(data.path());
    MainMenu& menu = *w->findComponent<MainMenu>();
    state.ResumeTiming();

    menu.SavegameMenu_Block_1();
    menu.SelectMenu_StandardMode();
    while (w->sceneName() != "Level_1") {
      w->frame(kFrame);
      ++frames;
    }
    w->frame(kFrame);  // the level's first frame
    ++frames;

    state.PauseTiming();
    const Navigation* navigation = w->system<Navigation>();
    meshes += navigation && navigation->hasMesh() ? 1 : 0;
    fromCache += navigation && navigation->builtFromCache() ? 1 : 0;
    w.reset();
    Settings::_SettingsInstance = nullptr;
    ++runs;
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(runs);
  state.counters["menu_wait_frames"] = (0.1 + 0.4) * 60;
  state.counters["with_navigation_mesh"] = static_cast<double>(meshes) / static_cast<double>(runs);
  state.counters["mesh_from_cache"] = static_cast<double>(fromCache) / static_cast<double>(runs);
}

void BM_MainMenuToFirstLevelFrameCold(benchmark::State& state) { measureMenuToFirstLevelFrame(state, false); }
BENCHMARK(BM_MainMenuToFirstLevelFrameCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_MainMenuToFirstLevelFrameNavigationCached(benchmark::State& state) { measureMenuToFirstLevelFrame(state, true); }
BENCHMARK(BM_MainMenuToFirstLevelFrameNavigationCached)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The two records of a slot, each written durably; the store's key is derived before the first.
void BM_SlotSave(benchmark::State& state) {
  test::TempDir data;
  std::unique_ptr<World> w = mainMenu(data.path());
  w->loadSceneNow("Level_1");
  w->frame(kFrame);
  Management& management = *w->findComponent<Management>();
  management.Save();
  for (auto _ : state) management.Save();
  Settings::_SettingsInstance = nullptr;
}
BENCHMARK(BM_SlotSave)->Unit(benchmark::kMillisecond)->UseRealTime();

double clockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A returning player's folder: the settings stored (and so the store's key parameters).
void storeSettings(const std::filesystem::path& data) {
  std::unique_ptr<World> w = worldOver(data);
  w->loadSceneNow("MainMenu");
  w->frame(kFrame);
  Settings::_SettingsInstance->SaveSettings();
  w.reset();
  Settings::_SettingsInstance = nullptr;
}

// From an empty world to the end of the main menu's first frame, for a new player (an empty data
// folder) and a returning one: the wall time, the main thread's processor time, and the whole
// process's, with the save store's key derivation on its worker (about 90 ms of it alone), beside
// the target of 30 ms. The menu draws while the key is derived.
void measureMainMenuFirstFrame(benchmark::State& state, bool returning) {
  double wall = 0, mainThread = 0, process = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::TempDir data;
    if (returning) storeSettings(data.path());
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double mainStart = clockMs(CLOCK_THREAD_CPUTIME_ID), processStart = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    std::unique_ptr<World> w = worldOver(data.path());
    w->loadSceneNow("MainMenu");
    w->frame(kFrame);
    wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    mainThread += clockMs(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    process += clockMs(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    ++runs;
    state.PauseTiming();
    // The key is taken before the world goes, so that no worker of this run works into the next.
    Settings::_SettingsInstance->SaveSettings();
    w.reset();
    Settings::_SettingsInstance = nullptr;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(runs);
  state.counters["wall_ms"] = wall / n;
  state.counters["main_thread_cpu_ms"] = mainThread / n;
  state.counters["process_cpu_ms"] = process / n;
  state.counters["target_cpu_ms"] = 30;
}

void BM_MainMenuFirstFrameNewPlayer(benchmark::State& state) { measureMainMenuFirstFrame(state, false); }
BENCHMARK(BM_MainMenuFirstFrameNewPlayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_MainMenuFirstFrameReturningPlayer(benchmark::State& state) { measureMainMenuFirstFrame(state, true); }
BENCHMARK(BM_MainMenuFirstFrameReturningPlayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Runs the program the given times and prints its mean wall and processor time beside the target;
// `succeeded` tells a run that did what it should.
template <class Succeeded>
void measureProgram(benchmark::State& state, const std::vector<std::string>& arguments, double targetSeconds,
                    Succeeded succeeded) {
  double wall = 0, cpu = 0;
  std::int64_t runs = 0, good = 0;
  for (auto _ : state) {
    const ProgramTimes t = runProgram(arguments);
    wall += t.wallSeconds;
    cpu += t.cpuSeconds;
    good += t.status == 0 && succeeded(t) ? 1 : 0;
    ++runs;
  }
  const double n = static_cast<double>(runs);
  state.counters["wall_s"] = wall / n;
  state.counters["cpu_s"] = cpu / n;
  state.counters["target_s"] = targetSeconds;
  state.counters["runs_that_did_it"] = static_cast<double>(good) / n;
}

// Headless, over the smallest scene for one frame: what every run pays before its game begins.
void BM_HeadlessStartUp(benchmark::State& state) {
  measureProgram(state, {"--scene", "Sample", "--frames", "1"}, 0.005, [](const ProgramTimes&) { return true; });
}
BENCHMARK(BM_HeadlessStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

bool reachedTheEnd(const ProgramTimes& t) {
  return !t.log.empty() && t.log.back().rfind("Autoplay: the end of the story reached", 0) == 0;
}

// The whole story by the autoplay, from the main menu to the end menu, headless.
void BM_WholeStoryDeveloperMode(benchmark::State& state) {
  measureProgram(state, {"--autoplay", "--mode", "developer"}, 1.5, reachedTheEnd);
}
BENCHMARK(BM_WholeStoryDeveloperMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WholeStoryTouchscreenMode(benchmark::State& state) { measureProgram(state, {"--autoplay"}, 1.5, reachedTheEnd); }
BENCHMARK(BM_WholeStoryTouchscreenMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace gloam::bench
