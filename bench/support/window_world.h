#pragma once
// A world over the project's content in a 1280 x 720 window drawn by OpenGL (the software
// rasteriser under Xvfb), for the benchmarks that time whole frames. Without a display the
// benchmark is skipped and the world is null.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "runtime/engine.h"
#include "runtime/render/screen.h"
#include "support/test_world.h"

namespace gloam::bench {

inline std::unique_ptr<World> windowWorld(benchmark::State& state, const test::TempDir& data) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return nullptr;
  }
  EngineOptions options;
  options.content = test::projectContent();
  options.dataDir = data.path();
  options.headless = false;
  std::unique_ptr<World> world = createWorld(options);
  Screen::setResolution(1280, 720, false);
  return world;
}

}  // namespace gloam::bench
