#include "runtime/engine.h"

#include "runtime/content/library.h"
#include "runtime/core/random.h"

namespace gloam {

std::unique_ptr<World> createWorld(const EngineOptions& options) {
  auto world = std::make_unique<World>();
  world->app().headless = options.headless;
  world->app().dataPath = options.dataDir;
  Random::seed(options.seed);
  world->addSystem<ContentLibrary>(*world, options.content);
  return world;
}

}  // namespace gloam
