/*
 * Builds a linked copy of the project's content and a world over it, each on first use and then
 * kept in a function's static for later inputs.
 */
#include "support/content_folder.h"

#include "runtime/engine.h"
#include "support/scratch.h"

namespace gloam::fuzz {

const std::filesystem::path& contentFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path root = scratchFolder() / "content";
    const std::filesystem::path project = GLOAM_CONTENT_DIR;
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    for (const auto& entry : std::filesystem::directory_iterator(project)) {
      const auto name = entry.path().filename();
      // Linking the whole folder would send a harness's files through the link into the project's
      // own scenes.
      if (name == "scenes") continue;
      if (name == "templates") {
        for (const auto& t : std::filesystem::directory_iterator(entry.path()))
          std::filesystem::create_symlink(t.path(), root / "templates" / t.path().filename());
        continue;
      }
      // create_symlink throws when the name exists, so this must run just once per scratch folder.
      std::filesystem::create_symlink(entry.path(), root / name);
    }
    return root;
  }();
  return folder;
}

World& contentWorld() {
  static const std::unique_ptr<World> world = [] {
    EngineOptions options;
    options.content = contentFolder();
    options.dataDir = scratchFolder() / "data";
    return createWorld(options);
  }();
  return *world;
}

}  // namespace gloam::fuzz
