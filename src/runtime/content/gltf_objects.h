#pragma once
// The scene objects that a glTF file's nodes describe, written as the JSON objects of a scene or
// template, so that the nodes' extras go through the very readers and error messages of JSON
// content.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace gloam {

class ContentLibrary;

// The default scene's root nodes of "models/Room.gltf", as JSON objects: each node's name,
// transform (mirrored into the game's left-handed space, as the mesh import mirrors geometry) and
// children; from its extras the tag, layer, static and active flags and the components; its mesh
// as a MeshRenderer with the glTF material (a SkinnedMeshRenderer bent by the objects of its
// skin's joints, for a skinned mesh) and, when the extras ask ("collider": "mesh" or
// "box"), a collider. Throws ContentError naming `file` and the node.
nlohmann::json gltfObjects(ContentLibrary& library, const std::string& contentPath, const std::string& file);

// Where an object of such a file sits in error messages: "node Room" for a root, then "/Door".
std::string gltfNodeStep(const nlohmann::json& object, std::size_t index, bool root);

// The members that a node's extras may carry, for the schema.
nlohmann::json gltfExtrasSchema();
// The member of a material's extras that the loader reads; others are the author's own.
nlohmann::json gltfMaterialExtrasSchema();

}  // namespace gloam
