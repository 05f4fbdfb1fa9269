// Figures of the save store with its production key derivation: the one-time derivation, the first
// save with and without the key prepared on the worker, and a save and a load of the settings
// record once the key is known. Saves include both fsyncs, so they show
// the disk under the temporary folder as much as the store.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/storage/save_store.h"
#include "runtime/storage/sealing.h"
#include "support/test_world.h"

namespace {

struct SaveTypeSettings {
  int _Difficulty = 2;
  int _Graphics = 2;
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
  }
};

void BM_KeyDerivation(benchmark::State& state) {
  const auto parameters = gloam::storage::freshKeyParameters(gloam::storage::KeyDerivationCost::production());
  for (auto _ : state) benchmark::DoNotOptimize(gloam::storage::deriveKey("B3nchPassw0rdOf23Chars1", parameters));
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first save of a run, as the main thread sees it: the key derived inside the save, or
// prepared on the worker beforehand (arg 1), as the settings object does when it is created.
void BM_FirstSave(benchmark::State& state) {
  constexpr int kRuns = 5;
  std::vector<std::unique_ptr<gloam::test::TempDir>> folders;
  std::vector<std::unique_ptr<gloam::SaveStore>> stores;
  for (int i = 0; i < kRuns; ++i) {
    folders.push_back(std::make_unique<gloam::test::TempDir>());
    stores.push_back(std::make_unique<gloam::SaveStore>(folders.back()->path()));
    if (state.range(0) == 0) continue;
    stores.back()->prepareKey();
    while (!stores.back()->keyReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int run = 0;
  for (auto _ : state) benchmark::DoNotOptimize(stores[static_cast<std::size_t>(run++)]->save("Settings", SaveTypeSettings{}));
}
BENCHMARK(BM_FirstSave)->ArgName("prepared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SaveSettings(benchmark::State& state) {
  gloam::test::TempDir folder;
  gloam::SaveStore store(folder.path());
  SaveTypeSettings settings;
  if (!store.save("Settings", settings)) state.SkipWithError("save failed");
  for (auto _ : state) {
    settings._Graphics = settings._Graphics % 3 + 1;
    benchmark::DoNotOptimize(store.save("Settings", settings));
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadSettings(benchmark::State& state) {
  gloam::test::TempDir folder;
  gloam::SaveStore store(folder.path());
  if (!store.save("Settings", SaveTypeSettings{3, 1})) state.SkipWithError("save failed");
  for (auto _ : state) benchmark::DoNotOptimize(store.load<SaveTypeSettings>("Settings"));
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
