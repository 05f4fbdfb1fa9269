// Frames of the Sandbox level with the interaction at work: the key taken into the inventory and
// the player looking down at the open panel with the room's icons shown around them, and the
// player looking at the locked cellar door without its key, which the focus logic examines anew
// every frame. Game logic, physics and the rest of the headless frame, with heap allocations.
#include <benchmark/benchmark.h>

#include "game/interaction/InventoryMenu.h"
#include "game/interaction/Inventory.h"
#include "game/interaction/objItemInventory.h"
#include "runtime/input/input_system.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

void measure(benchmark::State& state, test::TestWorld& w) {
  w.frames(120);  // past the eyes opening and every first-use buffer
  const std::uint64_t before = allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    w.frames(1);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}

// Stands the player at a spot of the first room facing a yaw, the view pitched down by pitch
// through one frame of the mouse look.
void standAt(test::TestWorld& w, Vector3 position, float yaw, float pitch) {
  SceneObject& player = *w->findWithTag("Playr");
  player.setPosition(position);
  player.setEulerAngles({0, yaw, 0});
  InputSystem& input = *w->system<InputSystem>();
  input.overrideAxis(Axis::MouseY, -pitch / 2);
  w.frames(1);
  input.overrideAxis(Axis::MouseY, std::nullopt);
}

void BM_InteractionInventoryOpenFrame(benchmark::State& state) {
  test::TestWorld w;
  w->loadSceneNow("Sandbox");
  w.frames(2);
  w->find("Objects/Key")->getComponent<objItemInventory>()->Action();
  standAt(w, {1.5f, 0.98f, -1.2f}, 0, 42);
  measure(state, w);
  const auto* panel = w->findWithTag("Playr")->getComponentInChildren<InventoryMenu>(true);
  state.counters["panel_shown"] = panel && panel->_fadeIN ? 1 : 0;
}
BENCHMARK(BM_InteractionInventoryOpenFrame)->Unit(benchmark::kMicrosecond);

void BM_InteractionLockedDoorFrame(benchmark::State& state) {
  test::TestWorld w;
  w->loadSceneNow("Sandbox");
  w.frames(2);
  standAt(w, {2.9f, 0.98f, 0}, 90, 0);
  measure(state, w);
}
BENCHMARK(BM_InteractionLockedDoorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam::bench
