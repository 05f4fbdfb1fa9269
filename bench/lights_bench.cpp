// The animated lights and the image filters:
// - a headless frame of the "Lights" level with every light kind animating (game logic only);
// - 32 animated lights of mixed kinds against the same 32 lights standing still: the difference
//   is what the animation costs a frame;
// - a frame at 1280 x 720 under software OpenGL (Xvfb) with one full-screen filter, against the
//   plain frame; frames are timed by the wall clock, since the rasteriser runs on its own threads.
// Each reports the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <string>

#include "game/filters/FilterTable.h"
#include "game/filters/PostEffect.h"
#include "runtime/content/registry.h"
#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"
#include "support/window_world.h"

namespace gloam::bench {
namespace {

template <class Frame>
void measure(benchmark::State& state, Frame frame) {
  std::uint64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = allocationCount();
    frame();
    allocations += allocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_LightsLevelFrame(benchmark::State& state) {
  test::TestWorld w;
  w->loadSceneNow("Lights");
  w.frames(600);  // past the eyes opening, the first thunder and every first-use buffer
  measure(state, [&] { w.frames(1); });
}
BENCHMARK(BM_LightsLevelFrame)->Unit(benchmark::kMicrosecond);

const char* const kKinds[] = {"Candle", "Torch", "Fire", "VolatileFire", "FireBehavior", "Flicker", "FlickerBehavior",
                              "HorrorFlicker", "Blink", "BlinkBehavior", "PoliceBehavior", "CalmEmergency",
                              "IntenseEmergency", "Thunder", "ThunderWindow", "DualColor"};

// 32 lamps; with `animated` each carries a light kind, two of each.
void BM_ThirtyTwoLights(benchmark::State& state) {
  const bool animated = state.range(0) != 0;
  test::TestWorld w;
  nlohmann::json lamps = nlohmann::json::array();
  for (int i = 0; i < 32; ++i) {
    nlohmann::json components = {{{"type", "Light"}}};
    if (animated) components.push_back({{"type", kKinds[i % 16]}, {"fields", nlohmann::json::object()}});
    lamps.push_back({{"name", "Lamp" + std::to_string(i)}, {"position", {i, 2, 0}}, {"components", components}});
  }
  w.load({{"objects", lamps}});
  w.frames(120);
  measure(state, [&] { w.frames(1); });
}
BENCHMARK(BM_ThirtyTwoLights)->ArgName("animated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The filter by its position in the registry's filters (-1: none).
void BM_FilterFrame1280x720(benchmark::State& state) {
  static const char* const kFilters[] = {"NegativesPE", "NightVisionsPE", "BlursLODPE", "D2RainsPE", "FocusedBlursPE"};
  test::TempDir data;
  std::unique_ptr<World> world = bench::windowWorld(state, data);
  if (!world) return;
  auto* camera = world->createObject("Camera")->addComponent<Camera>();
  camera->object()->setTag("MainCamera");
  const int index = static_cast<int>(state.range(0));
  if (index >= 0) {
    const std::string type = kFilters[index];
    auto* filter = static_cast<PostEffect*>(Registry::instance().find(type)->add(*camera->object()));
    filter->Shader = world->system<ContentLibrary>()->asset<Shader>(std::string(filterRow(type)->shader));
    state.SetLabel(type);
  } else {
    state.SetLabel("plain");
  }
  for (int i = 0; i < 5; ++i) world->frame(1.0f / 60);
  std::uint64_t frames = 0;
  measure(state, [&] {
    world->frame(1.0f / 60);
    ++frames;
  });
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FilterFrame1280x720)->ArgName("filter")->DenseRange(-1, 4)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace
}  // namespace gloam::bench
