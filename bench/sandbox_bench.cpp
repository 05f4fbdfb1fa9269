// A frame of the Sandbox level with the player walking in circles in the first room, in the
// developer and the touchscreen modes: the level's game logic, physics, animation, sound and
// interface state in the headless world, with the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/core/Settings.h"
#include "runtime/input/input_system.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

// Steps measured frames after the warm-up; `input` feeds each frame before it runs.
template <class Feed>
void measureFrames(benchmark::State& state, test::TestWorld& w, Feed input) {
  // Past the eyes opening, the first footsteps and every first-use buffer.
  for (int i = 0; i < 600; ++i) {
    input();
    w.frames(1);
  }
  const SceneObject& player = *w->findWithTag("Playr");
  const std::uint64_t before = allocationCount();
  std::int64_t frames = 0;
  double walked = 0;
  for (auto _ : state) {
    const Vector3 from = player.position();
    input();
    w.frames(1);
    walked += (player.position() - from).magnitude();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
  // About 2.9 / 60: shows that the player really walks through the measured frames.
  state.counters["metres_per_frame"] = walked / static_cast<double>(frames);
}

// Developer mode: forward and a steady turn (3 degrees a frame through the mouse look), a circle
// of about 0.9 m radius clear of the crates and walls, with footsteps and head-bob running.
void BM_SandboxWalkingFrame(benchmark::State& state) {
  test::TestWorld w;
  w->loadSceneNow("Sandbox");
  InputSystem& input = *w->system<InputSystem>();
  input.overrideAxis(Axis::Vertical, 1.0f);
  input.overrideAxis(Axis::MouseX, 1.5f);
  measureFrames(state, w, [] {});
}
BENCHMARK(BM_SandboxWalkingFrame)->Unit(benchmark::kMicrosecond);

// The touchscreen mode: a finger circles the on-screen joystick at its rim, so the player walks
// a circle of about 1 m radius; the interface, the joystick and the touch movement run too.
void BM_SandboxTouchFrame(benchmark::State& state) {
  test::TestWorld w;
  auto settings = std::make_unique<SceneObject>("Settings");
  settings->setTag("Settings");
  settings->addComponent<Settings>();
  w->addTree(std::move(settings));
  w->loadSceneNow("Sandbox");
  InputSystem& input = *w->system<InputSystem>();
  const Vector2 stick{200, 200};
  input.beginTouch(0, stick);
  float angle = 0;
  measureFrames(state, w, [&] {
    angle += 0.05f;
    input.moveTouch(0, stick + Vector2{std::sin(angle), std::cos(angle)} * 120.0f);
  });
}
BENCHMARK(BM_SandboxTouchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam::bench
