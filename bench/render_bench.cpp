// Frames per second of a 500-object scene on a floor with 8 lights at 1280 x 720 (software OpenGL
// under Xvfb) at each quality level (the argument; the sun casts soft shadows from level 1), with
// draw calls, shadow-map draws, triangles and heap allocations per steady frame. Frames per second
// are by the wall clock: the software rasteriser draws on threads of its own.
#include <benchmark/benchmark.h>


#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/quality.h"
#include "runtime/render/render_system.h"
#include "runtime/render/static_batches.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"
#include "support/window_world.h"

namespace {

using namespace gloam;

void buildScene(World& world) {
  auto* camera = world.createObject("Camera")->addComponent<Camera>();
  camera->object()->setTag("MainCamera");
  camera->object()->setPosition({0, 8, -22});
  camera->object()->setEulerAngles({20, 0, 0});
  auto* floor = world.createObject("Floor")->addComponent<MeshRenderer>();
  floor->primitive = PrimitiveMesh::Plane;
  floor->object()->setPosition({0, -0.5f, 10});
  floor->object()->setLocalScale({5, 1, 5});
  const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule};
  for (int i = 0; i < 500; ++i) {
    auto* r = world.createObject("Thing")->addComponent<MeshRenderer>();
    r->primitive = kinds[i % 4];
    r->object()->setPosition({static_cast<float>(i % 25) * 1.5f - 18, 0, static_cast<float>(i / 25) * 1.5f - 5});
    r->material().setColor(Color(0.3f + (i % 7) * 0.1f, 0.5f, 0.8f - (i % 5) * 0.1f));
  }
  for (int i = 0; i < 8; ++i) {
    auto* l = world.createObject("Lamp")->addComponent<Light>();
    l->type = i == 0 ? LightType::Directional : LightType::Point;
    l->shadows = i == 0 ? LightShadows::Soft : LightShadows::None;
    l->range = 12;
    l->color = Color(1, 0.9f, 0.7f);
    l->object()->setPosition({static_cast<float>(i) * 5 - 18, 2, 10});
    l->object()->setEulerAngles({50, 30, 0});
  }
}

// Makes the scene a level's static geometry: every object static, the things in six shared
// materials.
void makeStatic(World& world) {
  std::vector<std::shared_ptr<Material>> looks;
  for (int i = 0; i < 6; ++i) {
    looks.push_back(std::make_shared<Material>());
    looks.back()->setColor(Color(0.3f + i * 0.1f, 0.5f, 0.8f - i * 0.1f));
  }
  std::size_t index = 0;
  for (const auto& root : world.roots()) {
    root->isStatic = true;
    if (auto* r = root->getComponent<MeshRenderer>(); r && root->name == "Thing") {
      r->setMaterial(nullptr);
      r->sharedMaterial = looks[index++ % looks.size()];
    }
  }
}

enum class Level { Dynamic, StaticAlone, StaticBatched };

void runScene(benchmark::State& state, int quality, Level level) {
  test::TempDir data;
  std::unique_ptr<World> world = bench::windowWorld(state, data);
  if (!world) return;
  Quality::setLevel(quality, true);
  buildScene(*world);
  RenderSystem& renderer = *world->system<RenderSystem>();
  if (level != Level::Dynamic) {
    makeStatic(*world);
    renderer.setStaticBatching(level == Level::StaticBatched);
  }
  for (int i = 0; i < 5; ++i) world->frame(1.0f / 60);  // first frames upload meshes
  std::uint64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::allocationCount();
    world->frame(1.0f / 60);
    allocations += bench::allocationCount() - before;
    ++frames;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["shadow_draws"] = renderer.stats().shadowDrawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["batches"] = renderer.staticBatches().batchCount();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}

void BM_Scene500Objects8Lights(benchmark::State& state) { runScene(state, static_cast<int>(state.range(0)), Level::Dynamic); }
BENCHMARK(BM_Scene500Objects8Lights)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The same scene as a level of static geometry at quality 1, drawn one object a call (argument 0)
// and merged into static batches at load (argument 1).
void BM_StaticLevel500Objects(benchmark::State& state) {
  runScene(state, 1, state.range(0) ? Level::StaticBatched : Level::StaticAlone);
}
BENCHMARK(BM_StaticLevel500Objects)->ArgName("batched")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace
