// glTF files through the mesh loader (with the vertices' joints and weights), the skin reader, the
// animation clip loader (every animation, up to a few) and the content library, as a prop placed
// from a template (its objects, materials, skinned renderers and their joints): a content error
// or what they make, nothing else.
#include "runtime/animation/gltf_clip.h"
#include "runtime/content/gltf_file.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/engine.h"
#include "runtime/render/gltf_skin.h"
#include "runtime/render/mesh.h"
#include "support/scratch.h"

namespace {

// A content folder of the project's settings alone, for the file to be a prop of.
const std::filesystem::path& propFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path root = gloam::fuzz::scratchFolder() / "content";
    std::filesystem::create_directories(root / "models");
    std::filesystem::create_symlink(std::filesystem::path(GLOAM_CONTENT_DIR) / "project.json", root / "project.json");
    return root;
  }();
  return folder;
}

void asProp(const std::filesystem::path& file) {
  using namespace gloam;
  static const std::unique_ptr<World> world = [] {
    EngineOptions options;
    options.content = propFolder();
    options.dataDir = fuzz::scratchFolder() / "data";
    return createWorld(options);
  }();
  const std::string path = "models/Fuzz" + file.extension().string();
  std::filesystem::copy_file(file, propFolder() / path, std::filesystem::copy_options::overwrite_existing);
  // A library of its own each time: templates and the files they read are cached by path.
  ContentLibrary library(*world, propFolder());
  try {
    library.templateRoot(path);
  } catch (const ContentError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  fuzz::silenceLog();
  // The first byte picks the text or the binary form, so one corpus feeds both.
  if (size == 0) return 0;
  const std::filesystem::path file = fuzz::scratchFile(data[0] & 1 ? "model.glb" : "model.gltf", data + 1, size - 1);
  try {
    Mesh::load(file, "meshes/model");
  } catch (const ContentError&) {
  }
  tinygltf::Model model;
  try {
    model = gltf::load(file);
  } catch (const ContentError&) {
    return 0;
  }
  for (std::size_t i = 0; i < model.skins.size() && i < 4; ++i) try {
      readGltfSkin(model, i, file.string());
    } catch (const ContentError&) {
    }
  for (std::size_t i = 0; i < model.animations.size() && i < 4; ++i) try {
      readGltfClip(model, file, model.animations[i].name);
    } catch (const ContentError&) {
    }
  asProp(file);
  return 0;
}
