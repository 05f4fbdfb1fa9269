// The player walking on a floor past loose crates: movement controller, pusher and footsteps in
// a steady frame of the headless world, with the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game/player/RBCharacterController.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam::bench {
namespace {

using nlohmann::json;

// Measures what a steady frame of a walking player costs. `fields` and `scene` build a JSON level,
// which the benchmark loads into a headless test world before looking up the player's movement
// controller. The `step` lambda sends one input to that controller and then runs one frame, so the
// input is in place when the frame begins. The warm-up and the timed loop share `step` and its
// frame counter, so the walk carries on where the warm-up left it.
json fields(const char* type, json f = json::object()) { return {{"type", type}, {"fields", std::move(f)}}; }

json scene() {
  json objects = json::array();
  objects.push_back({{"name", "Floor"}, {"position", {0, -0.5, 0}},
                     {"components", json::array({fields("BoxCollider", {{"size", {200, 1, 200}}})})}});
  // The crates form a row at x = -4 to 3; each is 0.8 wide, which leaves gaps of 0.2. Centred at y
  // = 0.5, they start 0.1 above the floor, whose top is at y = 0.
  for (int i = 0; i < 8; ++i)
    objects.push_back({{"name", "Crate"}, {"position", {-4 + i, 0.5, 3}},
                       {"components", {fields("BoxCollider", {{"size", {0.8, 0.8, 0.8}}}), fields("PhysicsBody")}}});
  objects.push_back(
      {{"name", "Player"},
       {"layer", "Player"},
       {"position", {0, 1.08, 0}},
       {"components",
        {fields("CharacterController", {{"height", 2}, {"radius", 0.5}}), fields("RBCharacterController"),
         fields("PushRigidbodys"), fields("AudioSource", {{"playOnAwake", false}}),
         fields("Footsteps", {{"_Footsteps", "Player"}, {"footStepClip1", "sounds/footstep_1.wav"},
                              {"footStepClip2", "sounds/footstep_2.wav"}, {"footStepClip3", "sounds/footstep_3.wav"},
                              {"footStepClip4", "sounds/footstep_4.wav"}})}},
       {"children",
        json::array({{{"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 0.6, 0}},
                      {"components", json::array({fields("Camera")})}}})}});
  return {{"objects", objects}};
}

void BM_PlayerWalkingFrame(benchmark::State& state) {
  test::TestWorld w;
  w.load(scene());
  auto* movement = w->find("Player")->getComponent<RBCharacterController>();
  // Turning input: the player walks in circles through the crates.
  int frame = 0;
  auto step = [&] {
    // The direction turns by 0.02 radians a frame and keeps length 1, so a full circle takes about
    // 314 frames.
    const float a = 0.02f * static_cast<float>(frame++);
    movement->Move({std::sin(a), std::cos(a), 0});
    w.frames(1);
  };
  for (int i = 0; i < 120; ++i) step();
  // Read after the warm-up, so loading and the first 120 frames stay out of the average.
  const std::uint64_t before = allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayerWalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam::bench
