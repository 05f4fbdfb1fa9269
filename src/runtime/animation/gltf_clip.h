#pragma once
// Animation clips from glTF 2.0 files: one animation's translation, rotation and scale channels
// become tracks on the child paths of the animated nodes.
#include <filesystem>
#include <memory>
#include <string>

namespace gloam {

class AnimationClip;

// Reads the animation of the given name ("" for the file's first) from a .gltf or .glb file.
// Each track's path is the animated node's path of names from the glTF scene root ("Door/Hinge"),
// so the object that plays the clip stands for the scene root. Linear and step keys are kept as
// they are; cubic-spline keys are sampled into linear keys at 60 a second. The clip's name is the
// animation's (or the file's stem for an unnamed one); it loops when the animation's extras say
// {"loop": true}. Throws ContentError naming the file, the place and the fault.
std::shared_ptr<AnimationClip> loadGltfClip(const std::filesystem::path& file, const std::string& animation);

}  // namespace gloam
