// glTF files through the mesh loader and the animation clip loader: a content error or a mesh,
// nothing else.
#include "runtime/animation/gltf_clip.h"
#include "runtime/core/content_error.h"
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
  try {
    loadGltfClip(file, "");
  } catch (const ContentError&) {
  }
  return 0;
}
