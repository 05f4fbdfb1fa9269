// glTF files through the mesh loader (with the vertices' joints and weights), the skin reader and
// the animation clip loader (every animation, up to a few): a content error or what they make,
// nothing else.
#include "runtime/animation/gltf_clip.h"
#include "runtime/content/gltf_file.h"
#include "runtime/core/content_error.h"
#include "runtime/render/gltf_skin.h"
#include "runtime/render/mesh.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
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
  return 0;
}
