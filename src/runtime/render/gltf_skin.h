#pragma once
// Skins of glTF 2.0 files: the joints and weights of a mesh's vertices (JOINTS_0, WEIGHTS_0) and a
// skin's inverse bind matrices, each checked against the bytes that exist before it is read.
#include <tiny_gltf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/mesh_data.h"
#include "runtime/render/skin.h"

namespace gloam {

// Appends the joints and weights of a primitive's `count` vertices, which follow `before`
// vertices of the mesh being built; nothing for a primitive without them. Weights are scaled to
// sum to 1 (a vertex that weighs nothing follows its first joint). Throws ContentError naming the
// file and the accessor, and when one primitive of a mesh has joints and another has none.
void appendSkinJoints(const tinygltf::Model& model, const tinygltf::Primitive& primitive, std::size_t before,
                      std::size_t count, std::vector<VertexJoints>& out, const std::string& file);

// The file's skin `index` in the game's left-handed space (as the mesh import mirrors z); at most
// caps::kSkinJoints joints. Throws ContentError naming the file and the skin or accessor.
std::shared_ptr<Skin> readGltfSkin(const tinygltf::Model& model, std::size_t index, const std::string& file);

}  // namespace gloam
