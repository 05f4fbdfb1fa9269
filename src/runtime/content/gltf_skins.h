#pragma once
// What a glTF node with a skinned mesh adds to its skinned renderer: the skin and the objects
// that the skin's joint nodes became.
#include <string>

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

namespace gloam {

// Sets the fields "skin" ("models/Figure.gltf#skins[0]") and "joints" (each joint's object by
// its path of names from the file's roots, "Armature/Hips/Spine", an unnamed node by its place
// "nodes[4]") of a renderer. Throws ContentError naming `file` and `where` when the skin is not
// there or a joint lies outside the file's scene or has a name that a path cannot hold.
void addGltfSkin(const tinygltf::Model& model, int skin, const std::string& contentPath, const std::string& file,
                 const std::string& where, nlohmann::json& fields);

}  // namespace gloam
