// Figures of the story's menus and saves: from the main menu's choice of a slot to the first frame
// of "Level_1" (the asynchronous load with the player and the navigation mesh), cold and with the
// navigation cache of an earlier run; and a save of a slot's two records, durable.
//
// The frames run back to back at 1/60 s each, so the wall time is the work of the load. On a device
// the main menu's own waits come on top: 0.1 s before the load starts, and 0.4 s more after an
// interstitial (the phone-VR main menu), counted here as `menu_wait_frames`.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/core/Settings.h"
#include "game/menus/ConsentDialogue.h"
#include "game/menus/MainMenu.h"
#include "game/story/Management.h"
#include "runtime/engine.h"
#include "runtime/navigation/navigation.h"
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

}  // namespace
}  // namespace gloam::bench
