// Physics costs: ray casts, one fixed step, one controller move, and a crowd of ray-casting
// objects through the real frame loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "runtime/physics/box_collider.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/sphere_collider.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam {
namespace {

// Size is set only after addComponent, so the collider is switched off and on again to rejoin the
// physics with its final size. Static flag and position come first, before there is a collider to
// register.
SceneObject* staticBox(World& w, Vector3 position, Vector3 size) {
  SceneObject* o = w.createObject("Box");
  o->isStatic = true;
  o->setPosition(position);
  auto* c = o->addComponent<BoxCollider>();
  c->size = size;
  c->setEnabled(false);
  c->setEnabled(true);
  return o;
}

// 32 x 32 boxes of 2 x 1 x 2 m, centres 2 m apart, tops at y = 0.5.
void floorOfBoxes(World& w, int side = 32) {
  // At the default side of 32 the centres run from -31 to 31, so the floor covers -32 to 32 on
  // both axes.
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      staticBox(w, {(i - side / 2) * 2.0f + 1, 0, (j - side / 2) * 2.0f + 1}, {2, 1, 2});
}

void RayDownOnto1000Boxes(benchmark::State& state) {
  test::TestWorld t;
  // Rows of 32 along x: box 999 lands at x = 14, z = 62.
  for (int i = 0; i < 1000; ++i) staticBox(t.world(), {(i % 32) * 2.0f, 0, (i / 32) * 2.0f}, {2, 1, 2});
  t.frames(2);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> spread(0, 60);
  std::vector<Vector3> origins(1024);
  // Drawn ahead of the loop so that the random numbers cost the timed rays nothing. x stays within
  // 0 to 60 and z within 0 to 30, both over the grid, and 20 m down from y = 10 passes the tops at
  // 0.5.
  for (Vector3& o : origins) o = {spread(rng), 10, spread(rng) * 0.5f};
  std::size_t i = 0, hits = 0;
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    // The mask wraps the index round the 1024 origins, which works because 1024 is a power of two.
    // Summing the hits also gives hit_ratio, a check that the rays find boxes.
    hits += Physics::raycast(origins[i++ & 1023], Vector3::down(), 20).has_value();
  }
  state.counters["allocs_per_ray"] = static_cast<double>(bench::allocationCount() - before) / state.iterations();
  state.counters["hit_ratio"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(RayDownOnto1000Boxes);

// Fixed steps after `settle` untimed ones.
void timeSteps(benchmark::State& state, PhysicsWorld& physics, int settle) {
  // Calls the physics step directly, so no frame loop work enters the figure. The settling steps
  // also stay out of the allocation count, which starts after them.
  for (int i = 0; i < settle; ++i) physics.physicsStep(1.0f / 60);
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) physics.physicsStep(1.0f / 60);
  state.counters["allocs_per_step"] = static_cast<double>(bench::allocationCount() - before) / state.iterations();
}

void FixedStepWith200Bodies(benchmark::State& state) {
  test::TestWorld t;
  World& w = t.world();
  staticBox(w, {0, -0.5f, 0}, {40, 1, 40});
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> spread(-10, 10);
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = w.createObject("Body");
    // Starting heights climb from 1 to 20.9 m, so the bodies reach the floor one after another
    // rather than all at once.
    o->setPosition({spread(rng), 1 + i * 0.1f, spread(rng)});
    if (i % 2) o->addComponent<SphereCollider>()->radius = 0.4f;
    else o->addComponent<BoxCollider>()->size = {0.7f, 0.7f, 0.7f};
    o->addComponent<PhysicsBody>();
  }
  timeSteps(state, *w.system<PhysicsWorld>(), 60);
}
BENCHMARK(FixedStepWith200Bodies);

// Static colliders heaped at one spot (as many as a scene may hold, at the most), a few bodies
// falling onto a floor beside them: a step's cost should hardly grow with the heap, which only a
// move of one of its colliders may change. heap_ms is the time the heap takes to join.
void FixedStepBesideAHeapOfStaticColliders(benchmark::State& state) {
  test::TestWorld t;
  World& w = t.world();
  const auto start = std::chrono::steady_clock::now();
  // Every box shares the same centre, so all of them overlap. The clock stops before the floor and
  // the bodies are made.
  for (int i = 0; i < state.range(0); ++i) staticBox(w, {0, 0, 0}, {1, 1, 1});
  state.counters["heap_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The floor spans x from 10 to 30 and the bodies start at 15 to 24, well away from the heap at
  // the origin.
  staticBox(w, {20, -0.5f, 0}, {20, 1, 20});
  for (int i = 0; i < 10; ++i) {
    SceneObject* o = w.createObject("Body");
    o->setPosition({static_cast<float>(i) + 15, 1 + static_cast<float>(i) * 0.1f, 0});
    o->addComponent<SphereCollider>()->radius = 0.4f;
    o->addComponent<PhysicsBody>();
  }
  timeSteps(state, *w.system<PhysicsWorld>(), 3);
}
// A fixed iteration count makes both heap sizes time the same stretch of simulation, 2000 steps or
// about 33 s.
BENCHMARK(FixedStepBesideAHeapOfStaticColliders)->Arg(1000)->Arg(8192)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void ControllerMove(benchmark::State& state) {
  test::TestWorld t;
  World& w = t.world();
  floorOfBoxes(w);
  // A wall standing on the floor, its near face at x = 2.5.
  staticBox(w, {3, 1.5f, 0}, {1, 2, 6});
  SceneObject* o = w.createObject("Player");
  o->setPosition({0, 0.6f, 0});
  auto* cc = o->addComponent<CharacterController>();
  cc->center = {0, 1, 0};
  t.frames(2);
  // Asks for 1 m down in all, more than the 0.1 m gap to the floor, so the timed moves start
  // grounded.
  for (int i = 0; i < 10; ++i) cc->move({0, -0.1f, 0});
  int frame = 0;
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    // Back and forth against the wall, with gravity.
    const float dir = (frame++ / 120) % 2 ? -1.0f : 1.0f;
    // Direction flips every 120 moves: 0 to 119 go towards +x, 120 to 239 back. A leg asks for 6
    // m, so the first one runs into the wall.
    cc->move({dir * 0.05f, -0.02f, 0.01f * dir});
  }
  state.counters["allocs_per_move"] = static_cast<double>(bench::allocationCount() - before) / state.iterations();
}
BENCHMARK(ControllerMove);

// Changes the position every frame, so the probe's rays do not keep starting from the same point.
class Drifter : public Behaviour {
 protected:
  void onFrame() override {
    Vector3 p = object()->position();
    p.x += std::sin(static_cast<float>(Time::time())) * 0.01f;
    object()->setPosition(p);
  }
};

class GroundProbe : public Behaviour {
 public:
  float groundHeight = 0;

 protected:
  void onFixedStep() override {
    // A miss leaves the last height in place.
    if (auto hit = Physics::raycast(object()->position(), Vector3::down(), 20)) groundHeight = hit->point.y;
  }
};

void RayCastingCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  test::TestWorld t;
  World& w = t.world();
  // Matches the frame time passed below, for about one fixed step a frame; steps_per_frame shows
  // the real ratio.
  w.clock().fixedStep = 1.0f / 60;
  floorOfBoxes(w);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spread(-31, 31);
  for (int i = 0; i < count; ++i) {
    SceneObject* o = w.createObject("Walker");
    o->setPosition({spread(rng), 5, spread(rng)});
    o->addComponent<Drifter>();
    o->addComponent<GroundProbe>();
  }
  for (auto _ : state) {
    // Warm-up frames, left out of the counters.
    t.frames(60);
    std::vector<double> times;
    // Reserved before the allocation count starts, so storing the times adds nothing to it.
    times.reserve(600);
    const std::int64_t stepsBefore = w.fixedStepsDone();
    const std::uint64_t before = bench::allocationCount();
    for (int i = 0; i < 600; ++i) {
      const auto start = std::chrono::steady_clock::now();
      w.frame(1.0f / 60);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const std::uint64_t allocations = bench::allocationCount() - before;
    double sum = 0;
    for (double x : times) sum += x;
    std::sort(times.begin(), times.end());
    state.counters["mean_ms"] = sum / 600;
    // After sorting, 570 of the 600 times lie before this index, which makes it the 95th
    // percentile.
    state.counters["p95_ms"] = times[570];
    state.counters["steps_per_frame"] = static_cast<double>(w.fixedStepsDone() - stepsBefore) / 600;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / 600;
  }
}
// One iteration already runs 660 frames, so the benchmark's own time covers them all; the
// per-frame figures are in the counters.
BENCHMARK(RayCastingCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
