#pragma once
// A skin: the joints that bend a skinned mesh, as the matrices that take the mesh's bind space
// into each joint's own space ("models/figures/Ghost.gltf#skins[0]"). Which objects are the
// joints is the skinned renderer's to say; the mesh's vertices name joints by their place here.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

namespace gloam {

struct Skin {
  std::string name;
  // One for each joint, in the skin's order.
  std::vector<glm::mat4> inverseBinds;

  int jointCount() const { return static_cast<int>(inverseBinds.size()); }
};

}  // namespace gloam
