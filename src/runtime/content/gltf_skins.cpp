/*
 * Finds, for a skinned mesh, the path of names that leads to each joint's object, and stores these
 * paths with the skin in the renderer's fields. JointPaths turns the nodes' child lists into a
 * parent table once, then climbs from each joint to a root of the scene. The choice of scene and
 * the naming of nodes must match those of gltf_objects.cpp, which writes the objects the paths
 * lead to. The fields are set only after every joint has passed, so a failure leaves them
 * untouched.
 */
#include "runtime/content/gltf_skins.h"

#include <vector>

#include "runtime/content/gltf_file.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {
namespace {

// Besides limiting depth, this ends the climb when the parents form a cycle that never meets a
// root.
constexpr std::size_t kMaxJointDepth = 256;

// The name that a node's object carries, as the file's objects are written.
std::string objectName(const tinygltf::Model& model, std::size_t node) {
  return model.nodes[node].name.empty() ? gltf::part("nodes", node) : model.nodes[node].name;
}

class JointPaths {
 public:
  JointPaths(const tinygltf::Model& model, std::string file, std::string where)
      : model_(model), file_(std::move(file)), where_(std::move(where)), parents_(model.nodes.size(), -1),
        isRoot_(model.nodes.size(), false) {
    // glTF nodes list their children but not their parent. Child indices out of range are skipped
    // here, and -1 stays for a node without a parent.
    for (std::size_t n = 0; n < model.nodes.size(); ++n)
      for (int child : model.nodes[n].children)
        if (child >= 0 && static_cast<std::size_t>(child) < model.nodes.size()) parents_[static_cast<std::size_t>(child)] = static_cast<int>(n);
    const std::size_t scene = model.defaultScene > 0 ? static_cast<std::size_t>(model.defaultScene) : 0;
    if (scene < model.scenes.size())
      for (int root : model.scenes[scene].nodes)
        if (root >= 0 && static_cast<std::size_t>(root) < model.nodes.size()) isRoot_[static_cast<std::size_t>(root)] = true;
  }

  // Builds the path from its end: "Spine", "Hips/Spine", "Armature/Hips/Spine". The root test
  // comes before the parent test because a root normally has no parent. `joint` must be a valid
  // node index.
  std::string of(std::size_t joint) const {
    std::string path;
    std::size_t node = joint;
    for (std::size_t steps = 0;; ++steps) {
      const std::string name = objectName(model_, node);
      if (name.find('/') != std::string::npos)
        fail("the joint node \"" + name + "\" (or one above it) has a '/' in its name, which a path to its object cannot hold");
      path = path.empty() ? name : name + "/" + path;
      if (isRoot_[node]) return path;
      // Deeper than the scene's objects may be nested, it cannot be one of them.
      if (parents_[node] < 0 || steps > kMaxJointDepth)
        fail("the joint " + gltf::part("nodes", joint) + " is not part of the file's scene");
      node = static_cast<std::size_t>(parents_[node]);
    }
  }

  [[noreturn]] void fail(const std::string& fault) const { throw ContentError(file_, where_, fault); }

 private:
  const tinygltf::Model& model_;
  std::string file_, where_;
  std::vector<int> parents_;
  std::vector<bool> isRoot_;
};

}  // namespace

void addGltfSkin(const tinygltf::Model& model, int skin, const std::string& contentPath, const std::string& file,
                 const std::string& where, nlohmann::json& fields) {
  const JointPaths paths(model, file, where + ".skin");
  if (skin < 0 || static_cast<std::size_t>(skin) >= model.skins.size()) paths.fail("names a skin that is not there");
  const auto index = static_cast<std::size_t>(skin);
  if (model.skins[index].joints.size() > caps::kSkinJoints)
    paths.fail("the skin has " + std::to_string(model.skins[index].joints.size()) + " joints, more than the " +
               std::to_string(caps::kSkinJoints) + " a skin may have");
  nlohmann::json joints = nlohmann::json::array();
  // The order of the skin's list is kept, since the mesh's vertices refer to joints by their
  // position in it.
  for (int joint : model.skins[index].joints) {
    if (joint < 0 || static_cast<std::size_t>(joint) >= model.nodes.size()) paths.fail("names a joint node that is not there");
    joints.push_back(paths.of(static_cast<std::size_t>(joint)));
  }
  fields["skin"] = contentPath + "#" + gltf::part("skins", index);
  fields["joints"] = std::move(joints);
}

}  // namespace gloam
