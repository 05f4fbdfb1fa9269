/*
 * Turns the skinning data of a glTF model into the game's form: joints and weights for each
 * vertex, and the inverse bind matrices of a skin. appendSkinJoints takes one primitive at a time
 * and extends a list that runs parallel to the mesh's vertices, while readGltfSkin builds a whole
 * skin whose matrix k belongs to joint k of the file's list. Data that fails a check throws a
 * ContentError naming the file and the place in it. The loader at the end makes skins available by
 * content path.
 */
#include "runtime/render/gltf_skin.h"

#include <cmath>
#include <cstring>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/content/assets.h"
#include "runtime/content/gltf_file.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {
namespace {

int primitiveAttribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// An accessor of four components a vertex, one for each of the primitive's vertices.
gltf::Elements vertexQuadsOf(const tinygltf::Model& model, int accessor, std::size_t count, const std::string& file) {
  const gltf::Elements e = gltf::elements(model, accessor, file);
  const std::string at = gltf::accessorPlace(accessor);
  if (e.components != 4) throw ContentError(file, at, "expected four components a vertex (VEC4)");
  if (e.count != count)
    throw ContentError(file, at, "holds " + std::to_string(e.count) + " elements, the positions " + std::to_string(count));
  return e;
}

// Anything but a byte is read as two bytes, so the caller must have ruled out other types. The
// copy is there because the bytes need not be aligned for a short.
std::uint16_t jointIndexAt(const unsigned char* p, int componentType) {
  if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return *p;
  std::uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Weights scaled to sum to 1; the places that weigh nothing name joint 0, so that only joints
// that move a vertex need to be in its skin.
VertexJoints normalisedWeights(VertexJoints v) {
  float sum = 0;
  for (float w : v.weights) sum += w;
  // With no weight at all the vertex follows its first named joint entirely, which also avoids
  // dividing by zero. Otherwise weights 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0.
  if (sum <= 0) {
    v.weights[0] = 1;
    sum = 1;
  }
  for (int k = 0; k < 4; ++k) {
    v.weights[k] /= sum;
    if (v.weights[k] == 0) v.joints[k] = 0;
  }
  return v;
}

// glTF is right-handed with +z towards the viewer; the game mirrors z. A matrix M of glTF's space
// is S M S in the game's (S the mirror), which flips the elements in the z row or the z column but
// not both.
glm::mat4 mirroredMatrix(glm::mat4 m) {
  // The z of the translation, m[3][2], changes sign, while m[2][2] lies in both the row and the
  // column, flips twice and so stays.
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      if ((column == 2) != (row == 2)) m[column][row] = -m[column][row];
  return m;
}

}  // namespace

// The argument before is the number of vertices the mesh had ahead of this primitive. A throw over
// a bad weight leaves the vertices appended so far in out.
void appendSkinJoints(const tinygltf::Model& model, const tinygltf::Primitive& primitive, std::size_t before,
                      std::size_t count, std::vector<VertexJoints>& out, const std::string& file) {
  const int joints = primitiveAttribute(primitive, "JOINTS_0"), weights = primitiveAttribute(primitive, "WEIGHTS_0");
  const bool skinned = joints >= 0 || weights >= 0;
  // The list is either complete up to this primitive or empty. After a skinned part of 100
  // vertices, the next needs before = 100 and size 100; after an unskinned one the size is still
  // 0, so a skinned part is refused.
  if (skinned ? out.size() != before : !out.empty())
    throw ContentError(file, "meshes", "one part of a mesh has joints and weights and another has none");
  if (!skinned) return;
  if (joints < 0 || weights < 0) throw ContentError(file, "meshes", "a part of a mesh has JOINTS_0 or WEIGHTS_0 but not both");
  const gltf::Elements j = vertexQuadsOf(model, joints, count, file);
  if (j.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && j.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
    throw ContentError(file, gltf::accessorPlace(joints), "expected joints as unsigned bytes or shorts");
  const gltf::Elements w = vertexQuadsOf(model, weights, count, file);
  const bool normalized = model.accessors[static_cast<std::size_t>(weights)].normalized;
  if (w.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT &&
      !(normalized && (w.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                       w.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)))
    throw ContentError(file, gltf::accessorPlace(weights), "expected weights as floats or normalised unsigned bytes or shorts");
  out.reserve(before + count);
  for (std::size_t i = 0; i < count; ++i) {
    VertexJoints v;
    for (std::size_t k = 0; k < 4; ++k) {
      v.joints[k] = jointIndexAt(j.at(i) + k * j.componentSize, j.componentType);
      v.weights[k] = gltf::componentAsFloat(w.at(i) + k * w.componentSize, w.componentType);
      // Written as a negated comparison because NaN fails every comparison and would slip through
      // a test for less than 0.
      if (!(v.weights[k] >= 0) || !std::isfinite(v.weights[k]))
        throw ContentError(file, gltf::accessorPlace(weights), "vertex " + std::to_string(i) + " has a weight that is negative or not a number");
    }
    out.push_back(normalisedWeights(v));
  }
}

// Everything is copied out of the model, so the skin does not depend on it afterwards.
std::shared_ptr<Skin> readGltfSkin(const tinygltf::Model& model, std::size_t index, const std::string& file) {
  const tinygltf::Skin& s = model.skins.at(index);
  const std::string where = gltf::part("skins", index);
  if (s.joints.empty()) throw ContentError(file, where, "the skin has no joints");
  if (s.joints.size() > caps::kSkinJoints)
    throw ContentError(file, where, "the skin has " + std::to_string(s.joints.size()) + " joints, more than the " +
                                        std::to_string(caps::kSkinJoints) + " a skin may have");
  std::set<int> seen;
  for (int joint : s.joints) {
    if (joint < 0 || static_cast<std::size_t>(joint) >= model.nodes.size())
      throw ContentError(file, where + ".joints", "no node " + std::to_string(joint));
    if (!seen.insert(joint).second) throw ContentError(file, where + ".joints", "node " + std::to_string(joint) + " is a joint twice");
  }
  auto skin = std::make_shared<Skin>();
  skin->name = s.name.empty() ? where : s.name;
  // Without an accessor the matrices stay identity, which the mirroring would leave unchanged, so
  // returning early is enough.
  skin->inverseBinds.assign(s.joints.size(), glm::mat4(1.0f));
  if (s.inverseBindMatrices < 0) return skin;
  const gltf::Elements e = gltf::elements(model, s.inverseBindMatrices, file);
  const std::string at = gltf::accessorPlace(s.inverseBindMatrices);
  if (e.components != 16 || e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
    throw ContentError(file, at, "expected inverse bind matrices of 16 floats (MAT4)");
  if (e.count != s.joints.size())
    throw ContentError(file, at, "holds " + std::to_string(e.count) + " matrices for " + std::to_string(s.joints.size()) + " joints");
  for (std::size_t k = 0; k < e.count; ++k) {
    float m[16];
    std::memcpy(m, e.at(k), sizeof m);
    for (float v : m)
      if (!std::isfinite(v)) throw ContentError(file, at, "matrix " + std::to_string(k) + " holds a value that is not a number");
    // glTF and glm both store matrices by column, so the 16 floats need no transposing before the
    // mirror.
    skin->inverseBinds[k] = mirroredMatrix(glm::make_mat4(m));
  }
  return skin;
}

namespace {
// Registered while static objects are initialised; World::current() is looked up only when a skin
// is loaded, so no world has to exist yet at registration.
const bool skinLoader = AssetLoaders::add<Skin>([](const std::filesystem::path& file, const std::string& path) {
  const auto model = World::current().system<ContentLibrary>()->asset<tinygltf::Model>(contentFilePath(path));
  // Turns the part name in the path into an index within the model's skins.
  const std::size_t index = gltf::partIndex(contentPartName(path), "skins", model->skins.size(), file.string());
  return readGltfSkin(*model, index, file.string());
});
}  // namespace

}  // namespace gloam
