// 64 playing 3D sources with a one-shot each in one sound pass, on the null device and on
// OpenAL Soft's null driver, and the heap allocations of a steady frame.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "support/alloc_counter.h"

namespace gloam::bench {
namespace {

// The sample count is seconds times the 8000 rate, so 10 s gives 80,000 zero samples; a fractional
// count is cut down.
std::shared_ptr<AudioClip> silence(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 8000;
  clip->samples.assign(static_cast<std::size_t>(seconds * 8000), 0);
  return clip;
}

// Takes over the device and hands it to the audio system of a world that lives only for this run.
void sixtyFourSources(benchmark::State& state, std::unique_ptr<AudioDevice> device) {
  World world;
  SceneObject* camera = world.createObject("Camera");
  camera->setTag("MainCamera");
  auto& audio = world.addSystem<AudioSystem>(world, std::move(device));
  const auto loop = silence(10);
  // At 1/60 s a pass, the 100 s shot spans 6000 passes and the 10 s loop 600.
  const auto shot = silence(100);
  for (int i = 0; i < 64; ++i) {
    SceneObject* o = world.createObject("Speaker");
    // The sources stand one unit apart, from x = 0 to x = 63, so no two share a position.
    o->setPosition({static_cast<float>(i), 0, 5});
    auto* s = o->addComponent<AudioSource>();
    s->clip = loop;
    s->loop = true;
    s->spatialBlend = 1;
    s->play();
    s->playOneShot(shot);
  }
  // One pass runs before the count is taken, which keeps first-pass allocations out of the steady
  // figure.
  audio.playAudio(1.0f / 60);
  const std::uint64_t before = allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    audio.playAudio(1.0f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
  state.counters["playing"] = audio.playingSources();
}

void BM_SixtyFourSourcesNullDevice(benchmark::State& state) { sixtyFourSources(state, makeNullAudioDevice()); }
BENCHMARK(BM_SixtyFourSourcesNullDevice)->Unit(benchmark::kMicrosecond);

void BM_SixtyFourSourcesOpenAl(benchmark::State& state) {
  // Must come before the device is made, as OpenAL Soft reads the variable when it initialises;
  // the 1 replaces a value already set.
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto device = makeOpenAlDevice();
  if (!device) {
    // SkipWithError does not leave the function, so the return must follow.
    state.SkipWithError("OpenAL Soft's null driver did not open");
    return;
  }
  sixtyFourSources(state, std::move(device));
}
BENCHMARK(BM_SixtyFourSourcesOpenAl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam::bench
