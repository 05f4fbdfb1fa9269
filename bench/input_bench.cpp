// The input and XR facilities' cost per frame, and their heap allocations in a steady frame (which
// must be none): keys, mouse, touches and a gamepad moving every frame, the headset loaded.
#include <benchmark/benchmark.h>

#include "runtime/input/input_script.h"
#include "runtime/input/input_system.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr_system.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace gloam {
namespace {

void feed(InputSystem& in, long frame) {
  bool odd = frame & 1;
  in.reportKey(Key::W, odd);
  in.reportKey(Key::Mouse0, !odd);
  in.reportPointer(Vector2(static_cast<float>(frame % 640), 100), Vector2(1, 0));
  in.setGamepadAxis(Axis::JoystickX, odd ? 0.8f : -0.8f);
  if (odd)
    in.beginTouch(1, {10, 10});
  else
    in.endTouch(1, false);
}

void InputSteadyFrame(benchmark::State& state) {
  test::TestWorld w;
  InputSystem& in = *w->system<InputSystem>();
  in.setMouseAsTouch(true);
  in.setScriptedGamepad("Bench Pad");
  w->system<XRSystem>()->loadDevice("oculus");
  w->system<XRSystem>()->setEnabled(true);
  w->createObject("Camera")->addComponent<ScreenFader>();
  long frame = 0;
  for (; frame < 10; ++frame) {
    feed(in, frame);
    w.frames(1);
  }
  std::uint64_t before = bench::allocationCount();
  long frames = 0;
  for (auto _ : state) {
    feed(in, frame++);
    in.beginFrame(1 / 60.0f);
    w->system<XRSystem>()->beginFrame(1 / 60.0f);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(std::max(frames, 1L));
}
BENCHMARK(InputSteadyFrame);

// A long script: 70,860 events over 20,000 frames, by frame and by time, in file order backwards.
// Each frame should cost the events it plays, not the length of the script.
std::string longScript() {
  std::string text = "{\"events\": [\n";
  for (int i = 70859; i >= 0; --i) {
    const int frame = i * 20000 / 70860;
    text += i % 2 ? "{\"frame\": " + std::to_string(frame) : "{\"time\": " + std::to_string((frame + 0.5) / 60.0);
    text += std::string(", \"") + (i % 4 < 2 ? "down" : "up") + "\": [\"W\"]}" + (i ? ",\n" : "\n");
  }
  return text + "]}";
}

void ScriptedInputLongScriptParse(benchmark::State& state) {
  const std::string text = longScript();
  for (auto _ : state) benchmark::DoNotOptimize(InputScript::parse(text, "long.json"));
}
BENCHMARK(ScriptedInputLongScriptParse)->Unit(benchmark::kMillisecond);

void ScriptedInputLongScriptFrames(benchmark::State& state) {
  const InputScript script = InputScript::parse(longScript(), "long.json");
  InputSystem in;
  for (auto _ : state) {
    InputScript run = script;
    for (std::int64_t frame = 0; frame < 20000; ++frame) run.applyDue(frame, (frame + 1) / 60.0, in);
  }
  state.counters["frames"] = 20000;
}
BENCHMARK(ScriptedInputLongScriptFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
