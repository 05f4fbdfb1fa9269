// The frame loop's own cost: behaviour calls and sequence resumes beside the floors they are
// held to (an empty virtual call, a bare coroutine resume), allocations in a steady frame, loading
// a large scene file, and destroying many objects in one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <fstream>

#include "runtime/content/registry.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam {

class Spinner : public Behaviour {
 public:
  float angle = 0;
  float speed = 1;
  // The floor's call: empty, and kept as a call.
  [[gnu::noinline]] virtual void idle() { asm volatile(""); }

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

// The floors, over the world's own behaviours in the world's order, so that what differs from
// the world's frame is its machinery alone: an empty virtual call on each spinner, and a bare
// coroutine for each ticker that counts its ticks and suspends.
struct BareCoroutine {
  struct promise_type {
    BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};
BareCoroutine countFrames(long& ticks) {
  for (;;) {
    ++ticks;
    co_await std::suspend_always{};
  }
}

struct VirtualFloor {
  void operator()() {
    for (Spinner* s : spinners) s->idle();
  }
  std::vector<Spinner*> spinners;
};

struct CoroutineFloor {
  explicit CoroutineFloor(const std::vector<Ticker*>& tickers) {
    for (Ticker* t : tickers) coroutines.push_back(countFrames(t->ticks).handle);
  }
  ~CoroutineFloor() {
    for (auto h : coroutines) h.destroy();
  }
  void operator()() {
    for (auto h : coroutines) h.resume();
  }
  std::vector<std::coroutine_handle<BareCoroutine::promise_type>> coroutines;
};

// Times steady frames after two warm-up frames, each beside a pass of the floor over as many
// objects, so that both see the same machine; they take turns to go first, as the one that goes
// second finds what the first has read still in the caches. Reports allocations per frame, the
// time of each of the kCount calls a frame makes and of the floor's, and their ratio beside the
// target.
template <class Floor>
void steadyFrames(benchmark::State& state, test::TestWorld& w, Floor floor, double target) {
  using Clock = std::chrono::steady_clock;
  w.frames(2);
  floor();
  std::uint64_t before = bench::allocationCount();
  long frames = 0;
  Clock::duration inFrames{}, inFloor{};
  auto timed = [](auto&& run, Clock::duration& sum) {
    const Clock::time_point start = Clock::now();
    run();
    sum += Clock::now() - start;
  };
  auto frame = [&] { w.frames(1); };
  for (auto _ : state) {
    if (frames % 2 == 0) timed(frame, inFrames);
    timed(floor, inFloor);
    if (frames % 2 == 1) timed(frame, inFrames);
    ++frames;
  }
  const double calls = static_cast<double>(frames) * kCount;
  const double ns = std::chrono::duration<double, std::nano>(inFrames).count() / calls;
  const double floorNs = std::chrono::duration<double, std::nano>(inFloor).count() / calls;
  state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
  state.counters["ns"] = ns;
  state.counters["floor_ns"] = floorNs;
  state.counters["x_floor"] = ns / floorNs;
  state.counters["target_x"] = target;
}

// A frame callback against an empty virtual call: at most twice its time.
void FrameBehaviourCall(benchmark::State& state) {
  test::TestWorld w;
  VirtualFloor floor;
  for (int i = 0; i < kCount; ++i) floor.spinners.push_back(w->createObject("o")->addComponent<Spinner>());
  steadyFrames(state, w, floor, 2.0);
}
BENCHMARK(FrameBehaviourCall)->Unit(benchmark::kMicrosecond);

// A timed sequence's resume against a bare coroutine's: at most two and a half times its time.
void SequenceResume(benchmark::State& state) {
  test::TestWorld w;
  std::vector<Ticker*> tickers;
  for (int i = 0; i < kCount; ++i) {
    auto* t = w->createObject("t")->addComponent<Ticker>();
    t->startSequence(t->Tick());
    tickers.push_back(t);
  }
  steadyFrames(state, w, CoroutineFloor(tickers), 2.5);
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
  w->createObject("Camera")->setTag("MainCamera");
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
