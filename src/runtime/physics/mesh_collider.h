#pragma once
// A triangle mesh collider (static or kinematic use; a dynamic body treats it as its bounds).
#include <memory>

#include "runtime/physics/collider.h"

namespace gloam {

class MeshCollider : public Collider {
 public:
  // Content names a mesh file by path, the same file a renderer draws ("meshes/Stairs.gltf");
  // code may give geometry it built.
  std::shared_ptr<const MeshData> mesh;

  void setMesh(std::shared_ptr<const MeshData> data) { mesh = std::move(data); }
  const MeshData* meshData() const { return mesh.get(); }
  ShapeDesc shape() const override;
};

}  // namespace gloam
