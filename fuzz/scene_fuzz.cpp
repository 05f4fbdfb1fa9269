// Scenes and templates through the content loader, over the project's own content: the bytes are
// a scene file and a template file; each loads or is a content error.
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/engine.h"
#include "support/scratch.h"

namespace {

// A content folder whose project settings, templates and assets are the project's own.
const std::filesystem::path& contentFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path root = gloam::fuzz::scratchFolder() / "content";
    const std::filesystem::path project = GLOAM_CONTENT_DIR;
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    for (const auto& entry : std::filesystem::directory_iterator(project)) {
      const auto name = entry.path().filename();
      if (name == "scenes") continue;
      if (name == "templates") {
        for (const auto& t : std::filesystem::directory_iterator(entry.path()))
          std::filesystem::create_symlink(t.path(), root / "templates" / t.path().filename());
        continue;
      }
      std::filesystem::create_symlink(entry.path(), root / name);
    }
    return root;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  fuzz::silenceLog();
  static const std::unique_ptr<World> world = [] {
    EngineOptions options;
    options.content = contentFolder();
    options.dataDir = fuzz::scratchFolder() / "data";
    return createWorld(options);
  }();
  const std::filesystem::path root = contentFolder();
  fuzz::scratchFile("content/scenes/Fuzz.json", data, size);
  fuzz::scratchFile("content/templates/Fuzz.json", data, size);
  // A library of its own each time: templates are cached by path.
  ContentLibrary library(*world, root);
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
