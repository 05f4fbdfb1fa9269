/*
 * Skins a mesh on the CPU by linear blend. palette() turns the joints' current poses into one
 * matrix each, skinVertices() mixes those matrices for each vertex, and bake() unpacks the result
 * into vectors. poseBounds() skips the vertices and carries boxes that measureJoints() caches for
 * each joint. These methods index joints, skin and mesh without checks, so posable() must hold
 * before they are called. They are const but write to mutable members, so one renderer must not be
 * posed from two threads at once.
 */
#include "runtime/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "runtime/content/registry.h"
#include "runtime/render/gpu_device.h"
#include "runtime/render/static_batches.h"

namespace gloam {

namespace {
std::string skinnedFault(const SkinnedMeshRenderer& r) { return r.unfit(); }
}  // namespace

GLOAM_REGISTER(SkinnedMeshRenderer) {
  type.base<MeshRenderer>().field("skin", &SkinnedMeshRenderer::skin).field("joints", &SkinnedMeshRenderer::joints).check(&skinnedFault);
}

// GPU names mean something only in the context that made them, so they are released only while
// that context is the current device's.
SkinnedMeshRenderer::~SkinnedMeshRenderer() {
  GpuDevice* device = GpuDevice::current();
  if (device && vertexArray.validIn(device->contextId())) device->releaseBuffers(vertexArray.name, vertexBuffer, 0);
}

// The order matters: each test relies on the pointers that the earlier ones found set. posable()
// tests the same conditions without building text, so the two must change together.
std::string SkinnedMeshRenderer::unfit() const {
  if (!meshAsset) return "a skinned renderer needs a mesh";
  if (meshAsset->skinJointCount() == 0) return "the mesh has no joints and weights (JOINTS_0, WEIGHTS_0) to bend it by";
  if (!skin) return "a skinned renderer needs a skin";
  // A skin may have more joints than the mesh uses. With 5 against 3, the message names joint 4,
  // past the skin's 3 joints.
  if (meshAsset->skinJointCount() > skin->jointCount())
    return "the mesh's vertices name joint " + std::to_string(meshAsset->skinJointCount() - 1) + ", past the skin's " +
           std::to_string(skin->jointCount()) + (skin->jointCount() == 1 ? " joint" : " joints");
  if (joints.size() != static_cast<std::size_t>(skin->jointCount()))
    return "the skin has " + std::to_string(skin->jointCount()) + " joints, and " + std::to_string(joints.size()) +
           " joint objects are named";
  return {};
}

bool SkinnedMeshRenderer::posable() const {
  return meshAsset && skin && meshAsset->skinJointCount() > 0 && meshAsset->skinJointCount() <= skin->jointCount() &&
         joints.size() == static_cast<std::size_t>(skin->jointCount());
}

glm::mat4 SkinnedMeshRenderer::jointWorld(std::size_t joint, const glm::mat4& model) const {
  if (const SceneObject* o = joints[joint].get()) return modelMatrix(*o);
  // In palette() this inverse cancels against the inverse bind matrix and `model` against its own
  // inverse, which leaves the identity.
  return model * glm::inverse(skin->inverseBinds[joint]);
}

const std::vector<glm::mat4>& SkinnedMeshRenderer::palette() const {
  const glm::mat4 model = modelMatrix(*object());
  const glm::mat4 toLocal = glm::inverse(model);
  palette_.resize(joints.size());
  // Read from right to left: bind space to the joint's space, to the world, to this object's
  // space. The returned reference is to a shared buffer that the next call overwrites.
  for (std::size_t j = 0; j < joints.size(); ++j) palette_[j] = toLocal * jointWorld(j, model) * skin->inverseBinds[j];
  return palette_;
}

void SkinnedMeshRenderer::skinVertices(float* out) const {
  const std::vector<glm::mat4>& joint = palette();
  const MeshData& d = meshAsset->data();
  for (std::size_t i = 0; i < d.positions.size(); ++i) {
    // Linear blend: the joints' matrices mixed by weight, most vertices having one or two.
    const VertexJoints& v = d.skinJoints[i];
    // The first weight is taken untested to start the sum. Weights are not rescaled here: 0.75 and
    // 0.25 give a true mean, while a sum of 0.5 would pull the vertex halfway to the object's
    // origin.
    glm::mat4 m = joint[v.joints[0]] * v.weights[0];
    for (int k = 1; k < 4; ++k)
      if (v.weights[k] > 0) m += joint[v.joints[k]] * v.weights[k];
    const glm::vec3 p(m * glm::vec4(d.positions[i].glm(), 1.0f));
    const glm::vec3 n = glm::mat3(m) * d.normals[i].glm();
    // Vertex 2 starts at float 12.
    float* o = out + i * 6;
    o[0] = p.x, o[1] = p.y, o[2] = p.z, o[3] = n.x, o[4] = n.y, o[5] = n.z;
  }
}

void SkinnedMeshRenderer::bake(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
  const std::size_t count = meshAsset->data().positions.size();
  std::vector<float> skinned(count * 6);
  skinVertices(skinned.data());
  positions.resize(count);
  normals.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = {skinned[i * 6], skinned[i * 6 + 1], skinned[i * 6 + 2]};
    // Blended matrices can change a normal's length, and skinVertices() leaves it so.
    normals[i] = Vector3(skinned[i * 6 + 3], skinned[i * 6 + 4], skinned[i * 6 + 5]).normalized();
  }
}

void SkinnedMeshRenderer::measureJoints() const {
  // Compared by pointer, so data edited in place does not cause a new measurement. Holding shared
  // pointers keeps a freed mesh's address from being reused and mistaken for the old one.
  if (measuredMesh_ == meshAsset && measuredSkin_ == skin) return;
  measuredMesh_ = meshAsset;
  measuredSkin_ = skin;
  jointBoxes_.assign(skin->inverseBinds.size(), {});
  const MeshData& d = meshAsset->data();
  for (std::size_t i = 0; i < d.positions.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      // An unused slot still names some joint, whose box would grow for a vertex it does not move.
      if (d.skinJoints[i].weights[k] <= 0) continue;
      const std::uint16_t j = d.skinJoints[i].joints[k];
      // Measured in the joint's own space, the box stays valid in whatever pose the joint takes.
      const Vector3 p(glm::vec3(skin->inverseBinds[j] * glm::vec4(d.positions[i].glm(), 1.0f)));
      JointBox& box = jointBoxes_[j];
      box.min = box.empty ? p : Vector3(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z));
      box.max = box.empty ? p : Vector3(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z));
      box.empty = false;
    }
}

// A vertex of linear blend skinning is a weighted mean of its joints' moves of it, each inside
// that joint's carried box, so the box round all of them holds it.
WorldBounds SkinnedMeshRenderer::poseBounds() const {
  measureJoints();
  const glm::mat4 model = modelMatrix(*object());
  // Starts inside out, so that the first point sets both corners. It stays so when no joint moves
  // a vertex.
  WorldBounds b{Vector3::one() * 1e30f, Vector3::one() * -1e30f};
  for (std::size_t j = 0; j < jointBoxes_.size(); ++j) {
    const JointBox& box = jointBoxes_[j];
    if (box.empty) continue;
    const glm::mat4 world = jointWorld(j, model);
    for (int corner = 0; corner < 8; ++corner) {
      // Bits 1, 2 and 4 choose the maximum in x, y and z: corner 5 is max x, min y, max z. All
      // eight are needed because a rotation can make any of them the outermost.
      const glm::vec3 local(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y, corner & 4 ? box.max.z : box.min.z);
      const Vector3 p(glm::vec3(world * glm::vec4(local, 1.0f)));
      b = b.with({p, p});
    }
  }
  return b;
}

}  // namespace gloam
