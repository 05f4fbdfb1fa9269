#pragma once
// A triangle mesh collider (static or kinematic use; a dynamic body treats it as its bounds).
#include <memory>

#include "runtime/physics/collider.h"

namespace gloam {

class MeshCollider : public Collider {
 public:
  // Content names the mesh by path; the loader of the asset type belongs to the renderer.
  std::shared_ptr<MeshData> mesh;

  // Geometry built in code, or taken from a drawn mesh.
  void setMesh(std::shared_ptr<const MeshData> data);
  const MeshData* meshData() const { return shared_ ? shared_.get() : mesh.get(); }
  ShapeDesc shape() const override;

 private:
  std::shared_ptr<const MeshData> shared_;
};

}  // namespace gloam
