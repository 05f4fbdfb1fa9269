// Material files through the material reader, over the project's own content (the textures that a
// material names): each loads or is a content error.
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/engine.h"
#include "runtime/render/material.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  fuzz::silenceLog();
  static const std::unique_ptr<World> world = [] {
    EngineOptions options;
    options.content = GLOAM_CONTENT_DIR;
    options.dataDir = fuzz::scratchFolder() / "data";
    return createWorld(options);
  }();
  const std::filesystem::path file = fuzz::scratchFile("Fuzz.json", data, size);
  try {
    Material::load(file, "materials/Fuzz");
  } catch (const ContentError&) {
  }
  return 0;
}
