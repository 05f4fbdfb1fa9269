#pragma once
// Animation clips from glTF 2.0 files: one animation's translation, rotation and scale channels
// become tracks on the child paths of the animated nodes.
#include <tiny_gltf.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gloam {

class AnimationClip;

// Reads the animation of the given name ("" for the file's first) from a .gltf or .glb file's
// model. Each track's path is the animated node's path of names from the glTF scene root
// ("Door/Hinge"), so the object that plays the clip stands for the scene root. Linear and step
// keys are kept as they are; cubic-spline keys are sampled into linear keys at 60 a second. The
// clip's name is the animation's (or the file's stem for an unnamed one); it loops when the
// animation's extras say {"loop": true} (or 1). In a file with a skin, the clip's root motion is
// the translation of the armature's node, or else of the first skin's root joint, whichever is the
// highest that the clip moves (AnimationClip::figureRootTrack). A clip holds at most
// caps::kClipKeys keys. Throws ContentError naming the file, the place and the fault.
std::shared_ptr<AnimationClip> readGltfClip(const tinygltf::Model& model, const std::filesystem::path& file,
                                            const std::string& animation);
// The same, reading the file.
std::shared_ptr<AnimationClip> loadGltfClip(const std::filesystem::path& file, const std::string& animation);

}  // namespace gloam
