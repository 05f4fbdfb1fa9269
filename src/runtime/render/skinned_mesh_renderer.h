#pragma once
// Draws a skinned mesh bent by its joints: `joints` names one object for each joint of the skin,
// in the skin's order, and a vertex goes where its joints' moves from the bind pose take it, mixed
// by its weights. The joint objects are the glTF file's joint nodes; the animation moves them and
// game code may turn them too (a head that looks at the player), and this renderer reads their
// pose whenever the frame draws it. A joint whose object is gone holds its vertices in the bind
// pose. Until mesh, skin and joints fit together it draws the mesh unbent.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "runtime/render/mesh_renderer.h"
#include "runtime/render/skin.h"
#include "runtime/render/world_bounds.h"

namespace gloam {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  std::shared_ptr<Skin> skin;
  std::vector<Ref<SceneObject>> joints;

  ~SkinnedMeshRenderer() override;

  const SkinnedMeshRenderer* skinned() const override { return this; }
  // The mesh has joints and weights that the skin covers, and there is an object for each joint.
  bool posable() const;
  // What fails posable(), in a content author's words; empty when it holds.
  std::string unfit() const;

  // --- the current pose (posable only) -------------------------------------------------------
  // Each joint's matrix from the mesh's bind space into this object's space.
  const std::vector<glm::mat4>& palette() const;
  // The vertices' positions and normals in this object's space, six floats a vertex, into `out`
  // of six times the mesh's vertex count.
  void skinVertices(float* out) const;
  // The same as vectors, for code that reads the pose back.
  void bake(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;
  // A box in world space that holds the posed mesh: each joint's box of the vertices it moves,
  // carried by the joint.
  WorldBounds poseBounds() const;

  // --- kept by the drawing backend -------------------------------------------------------------
  // The frame's skinned vertices on the GPU, with the mesh whose other buffers they are drawn with.
  mutable GpuName vertexArray;
  mutable unsigned vertexBuffer = 0;
  mutable std::shared_ptr<Mesh> gpuMesh;
  mutable std::int64_t skinnedFrame = -1;

 private:
  struct JointBox {
    Vector3 min, max;
    bool empty = true;
  };
  // A joint's world matrix: its object's, or, for one that is gone, one that holds its vertices
  // in the bind pose.
  glm::mat4 jointWorld(std::size_t joint, const glm::mat4& model) const;
  void measureJoints() const;

  mutable std::vector<glm::mat4> palette_;
  // Each joint's box in its own space of the vertices it moves, for the mesh and skin measured.
  mutable std::vector<JointBox> jointBoxes_;
  mutable std::shared_ptr<const Mesh> measuredMesh_;
  mutable std::shared_ptr<const Skin> measuredSkin_;
};

}  // namespace gloam
