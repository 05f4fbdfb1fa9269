// The frame loop's own cost: behaviour calls, sequence resumes, allocations in a steady frame,
// and loading a large scene file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "runtime/content/registry.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam {

class Spinner : public Behaviour {
 public:
  float angle = 0;
  float speed = 1;

 protected:
  void onFrame() override { angle += speed * Time::deltaTime(); }
};
GLOAM_REGISTER(Spinner) { type.base<Behaviour>().field("angle", &Spinner::angle).field("speed", &Spinner::speed); }

class Ticker : public Behaviour {
 public:
  long ticks = 0;
  Sequence Tick() {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  }
};

namespace {
constexpr int kCount = 10000;

// Times steady frames after two warm-up frames; reports allocations per frame and the time per
// each of the kCount calls a frame makes.
void steadyFrames(benchmark::State& state, test::TestWorld& w, const char* perCall) {
  w.frames(2);
  std::uint64_t before = bench::allocationCount();
  long frames = 0;
  for (auto _ : state) {
    w.frames(1);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
  state.counters[perCall] = benchmark::Counter(static_cast<double>(frames) * kCount,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FrameBehaviourCall(benchmark::State& state) {
  test::TestWorld w;
  for (int i = 0; i < kCount; ++i) w->createObject("o")->addComponent<Spinner>();
  steadyFrames(state, w, "ns/call");
}
BENCHMARK(FrameBehaviourCall)->Unit(benchmark::kMicrosecond);

void SequenceResume(benchmark::State& state) {
  test::TestWorld w;
  for (int i = 0; i < kCount; ++i) {
    auto* t = w->createObject("t")->addComponent<Ticker>();
    t->startSequence(t->Tick());
  }
  steadyFrames(state, w, "ns/resume");
}
BENCHMARK(SequenceResume)->Unit(benchmark::kMicrosecond);

nlohmann::json largeScene(int objects) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < objects / 2; ++i) {
    nlohmann::json child = {{"name", "Leaf"},
                            {"position", {0, 1, 0}},
                            {"components", {{{"type", "Spinner"}, {"fields", {{"speed", 2.5}}}}}}};
    list.push_back({{"name", "Node" + std::to_string(i)},
                    {"position", {i * 0.5, 0, 1}},
                    {"rotation", {0, i % 360, 0}},
                    {"components", {{{"type", "Spinner"}, {"fields", {{"angle", i}}}}}},
                    {"children", {child}}});
  }
  return {{"objects", list}};
}

void LoadSceneFile(benchmark::State& state) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::copy_file(test::projectContent() / "project.json", dir.path() / "project.json");
  std::ofstream(dir.path() / "scenes" / "Large.json") << largeScene(2000).dump();
  test::TestWorld w(dir.path());
  for (auto _ : state) w->loadSceneNow("Large");
  state.counters["objects"] = 2000;
}
BENCHMARK(LoadSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
