#pragma once
// Puts a world together with its content and every facility, headless or with a window.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "runtime/core/world.h"

namespace gloam {

struct EngineOptions {
  std::filesystem::path content;
  std::filesystem::path dataDir;
  bool headless = true;
  std::uint64_t seed = 0;
};

// Throws ContentError when the content's project settings are broken.
std::unique_ptr<World> createWorld(const EngineOptions& options);

}  // namespace gloam
