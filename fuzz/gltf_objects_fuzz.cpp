// glTF levels and props through the content loader, over the project's own content: the nodes of
// the file become scene objects from their custom properties (tags, layers, flags, templates,
// components with their fields, colliders) or a content error. The bytes are a .glb file when
// they begin as one, else a .gltf file; each loads as a level and as a prop.
#include <cstring>

#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "support/content_folder.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  fuzz::silenceLog();
  World& world = fuzz::contentWorld();
  const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
  const std::string file = binary ? "FuzzLevel.glb" : "FuzzLevel.gltf";
  // A level of the other form, left from the input before, would be found first.
  std::error_code ignored;
  std::filesystem::remove(fuzz::contentFolder() / "scenes" / (binary ? "FuzzLevel.gltf" : "FuzzLevel.glb"), ignored);
  fuzz::scratchFile("content/scenes/" + file, data, size);
  // A library of its own each time: files and templates are cached by path.
  ContentLibrary library(world, fuzz::contentFolder());
  try {
    library.loadScene("FuzzLevel");
  } catch (const ContentError&) {
  }
  try {
    library.templateRoot("scenes/" + file);
  } catch (const ContentError&) {
  }
  return 0;
}
