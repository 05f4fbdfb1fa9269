// Scenes and templates through the content loader, over the project's own content: the bytes are
// a scene file and a template file; each loads or is a content error.
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "support/content_folder.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  fuzz::silenceLog();
  World& world = fuzz::contentWorld();
  fuzz::scratchFile("content/scenes/Fuzz.json", data, size);
  fuzz::scratchFile("content/templates/Fuzz.json", data, size);
  // A library of its own each time: templates are cached by path.
  ContentLibrary library(world, fuzz::contentFolder());
  try {
    library.loadScene("Fuzz");
  } catch (const ContentError&) {
  }
  try {
    library.templateRoot("templates/Fuzz.json");
  } catch (const ContentError&) {
  }
  return 0;
}
