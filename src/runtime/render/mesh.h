#pragma once
// Triangle geometry for drawing: a primitive (box, sphere, ...) or a glTF 2.0 file of the content
// ("meshes/Chair.gltf"). The geometry is core MeshData, so physics and navigation read the same.
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/mesh_data.h"
#include "runtime/render/gpu_device.h"

namespace gloam {

enum class PrimitiveMesh { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh {
 public:
  explicit Mesh(MeshData data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const MeshData& data() const { return data_; }
  const std::string& name() const { return data_.name; }
  int triangleCount() const { return static_cast<int>(data_.indices.size() / 3); }
  // How many joints of a skin its vertices need: one more than the highest they name; 0 for a
  // mesh that cannot be drawn skinned.
  int skinJointCount() const { return skinJointCount_; }

  // Shared primitives of unit size: box 1 x 1 x 1, sphere diameter 1, capsule 1 wide and 2 tall,
  // cylinder 1 wide and 2 tall, plane 10 x 10 facing up, quad 1 x 1 facing -z (towards a camera
  // looking along +z).
  static const std::shared_ptr<Mesh>& primitive(PrimitiveMesh kind);
  // Reads every triangle primitive of every mesh node of a .gltf or .glb file into one mesh, in
  // the file's scene pose. Throws ContentError.
  static std::shared_ptr<Mesh> load(const std::filesystem::path& file, const std::string& displayName);

  // Kept by the drawing backend.
  mutable GpuName vertexArray;
  mutable unsigned vertexBuffer = 0, indexBuffer = 0;

 private:
  MeshData data_;
  int skinJointCount_ = 0;
};

MeshData makePrimitive(PrimitiveMesh kind);

}  // namespace gloam
