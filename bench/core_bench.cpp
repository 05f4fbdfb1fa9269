// The frame loop's own cost: behaviour calls, sequence resumes, allocations in a steady frame,
// loading a large scene file, and destroying many objects in one frame.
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
  Sequence Sleep() { co_await seconds(1e6f); }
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

// A world over a content folder whose scene "Large" holds the given number of objects.
struct LargeSceneWorld {
  explicit LargeSceneWorld(int objects) {
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::copy_file(test::projectContent() / "project.json", dir.path() / "project.json");
    std::ofstream(dir.path() / "scenes" / "Large.json") << largeScene(objects).dump();
    world = std::make_unique<test::TestWorld>(dir.path());
  }
  test::TempDir dir;
  std::unique_ptr<test::TestWorld> world;
};

// Loads the scene again and again with a frame between loads: the time per load shows how loading
// grows with the scene's size.
void LoadSceneFile(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  LargeSceneWorld w(objects);
  for (auto _ : state) {
    (*w.world)->loadSceneNow("Large");
    w.world->frames(1);
  }
  state.counters["objects"] = objects;
  state.counters["us/object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoadSceneFile)->Arg(20)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Loads without a frame between: each load throws away behaviours that never started. The cost of
// a load must stay the same however many loads came before.
void LoadSceneFileWithoutFrames(benchmark::State& state) {
  LargeSceneWorld w(2000);
  for (auto _ : state) (*w.world)->loadSceneNow("Large");
  state.counters["objects"] = 2000;
}
BENCHMARK(LoadSceneFileWithoutFrames)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSceneFileWithoutFrames)->Iterations(200)->Unit(benchmark::kMillisecond);

// Destroys every object of a large set in one frame, in the order they were made: scene roots,
// the children of one parent, or roots whose behaviour runs a timed sequence. The time per object
// must stay flat as the count grows.
enum class Doomed { Roots, Children, SequenceOwners };

void destroyInOneFrame(benchmark::State& state, Doomed doomed) {
  const int objects = static_cast<int>(state.range(0));
  test::TestWorld w;
  // The facilities that look for the camera every frame find it first, not after every object.
  w->createObject("Camera")->tag = "MainCamera";
  std::vector<SceneObject*> made;
  made.reserve(static_cast<std::size_t>(objects));
  for (auto _ : state) {
    state.PauseTiming();
    SceneObject* parent = doomed == Doomed::Children ? w->createObject("Parent") : nullptr;
    made.clear();
    for (int i = 0; i < objects; ++i) {
      SceneObject* o = w->createObject("o");
      if (parent) o->setParent(parent, false);
      o->addComponent<Spinner>();
      if (doomed == Doomed::SequenceOwners) {
        auto* t = o->addComponent<Ticker>();
        t->startSequence(t->Sleep());
      }
      made.push_back(o);
    }
    w.frames(1);
    state.ResumeTiming();
    for (SceneObject* o : made) destroy(o);
    w.frames(1);
    state.PauseTiming();
    destroy(parent);
    w.frames(1);
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["time/object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DestroyRootsInOneFrame(benchmark::State& state) { destroyInOneFrame(state, Doomed::Roots); }
BENCHMARK(DestroyRootsInOneFrame)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

void DestroyChildrenInOneFrame(benchmark::State& state) { destroyInOneFrame(state, Doomed::Children); }
BENCHMARK(DestroyChildrenInOneFrame)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

void DestroySequenceOwnersInOneFrame(benchmark::State& state) { destroyInOneFrame(state, Doomed::SequenceOwners); }
BENCHMARK(DestroySequenceOwnersInOneFrame)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
