#include "runtime/render/mesh.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/content/assets.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"

namespace gloam {

Mesh::Mesh(MeshData data) : data_(std::move(data)) {
  if (data_.normals.size() != data_.positions.size()) data_.normals.assign(data_.positions.size(), Vector3::up());
  if (data_.uvs.size() != data_.positions.size()) data_.uvs.assign(data_.positions.size(), Vector2());
  data_.computeBounds();
}

Mesh::~Mesh() {
  GpuDevice* device = GpuDevice::current();
  if (device && vertexArray.validIn(device->contextId()))
    device->releaseBuffers(vertexArray.name, vertexBuffer, indexBuffer);
}

const std::shared_ptr<Mesh>& Mesh::primitive(PrimitiveMesh kind) {
  static const std::shared_ptr<Mesh> meshes[] = {
      nullptr,
      std::make_shared<Mesh>(makePrimitive(PrimitiveMesh::Box)),
      std::make_shared<Mesh>(makePrimitive(PrimitiveMesh::Sphere)),
      std::make_shared<Mesh>(makePrimitive(PrimitiveMesh::Capsule)),
      std::make_shared<Mesh>(makePrimitive(PrimitiveMesh::Cylinder)),
      std::make_shared<Mesh>(makePrimitive(PrimitiveMesh::Plane)),
      std::make_shared<Mesh>(makePrimitive(PrimitiveMesh::Quad)),
  };
  return meshes[static_cast<int>(kind)];
}

namespace {

// Reads one float accessor of 2 or 3 components.
template <int N>
void readFloats(const tinygltf::Model& model, int accessorIndex, std::vector<float>& out, const std::string& file) {
  out.clear();
  if (accessorIndex < 0) return;
  const tinygltf::Accessor& a = model.accessors.at(static_cast<std::size_t>(accessorIndex));
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || tinygltf::GetNumComponentsInType(a.type) != N)
    throw ContentError(file, "accessors[" + std::to_string(accessorIndex) + "]", "expected " + std::to_string(N) + " floats");
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(a.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
  std::size_t stride = view.byteStride ? view.byteStride : sizeof(float) * N;
  std::size_t start = view.byteOffset + a.byteOffset;
  if (start + stride * (a.count ? a.count - 1 : 0) + sizeof(float) * N > buffer.data.size())
    throw ContentError(file, "accessors[" + std::to_string(accessorIndex) + "]", "reaches past the end of its buffer");
  out.resize(a.count * N);
  for (std::size_t i = 0; i < a.count; ++i)
    std::memcpy(&out[i * N], buffer.data.data() + start + i * stride, sizeof(float) * N);
}

void readIndices(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount, std::vector<std::uint32_t>& out,
                 const std::string& file) {
  out.clear();
  if (accessorIndex < 0) {
    for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
    return;
  }
  const tinygltf::Accessor& a = model.accessors.at(static_cast<std::size_t>(accessorIndex));
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(a.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
  int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
  std::size_t start = view.byteOffset + a.byteOffset;
  if (size <= 0 || start + stride * a.count > buffer.data.size())
    throw ContentError(file, "accessors[" + std::to_string(accessorIndex) + "]", "unreadable index list");
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = buffer.data.data() + start + i * stride;
    std::uint32_t v = size == 1 ? *p : size == 2 ? *reinterpret_cast<const std::uint16_t*>(p) : *reinterpret_cast<const std::uint32_t*>(p);
    if (v >= vertexCount) throw ContentError(file, "accessors[" + std::to_string(accessorIndex) + "]", "index past the vertices");
    out.push_back(v);
  }
}

glm::mat4 nodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  glm::mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

struct Builder {
  const tinygltf::Model& model;
  const std::string& file;
  MeshData out;
  std::vector<float> positions, normals, uvs;
  std::vector<std::uint32_t> indices;

  // glTF is right-handed with +z towards the viewer; mirroring z makes it left-handed with the
  // same picture, and the mirror reverses the winding back to clockwise fronts.
  void addPrimitive(const tinygltf::Primitive& p, const glm::mat4& transform) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return;
    auto attr = [&](const char* name) {
      auto it = p.attributes.find(name);
      return it == p.attributes.end() ? -1 : it->second;
    };
    if (attr("POSITION") < 0) throw ContentError(file, "meshes", "a primitive without positions");
    readFloats<3>(model, attr("POSITION"), positions, file);
    readFloats<3>(model, attr("NORMAL"), normals, file);
    readFloats<2>(model, attr("TEXCOORD_0"), uvs, file);
    std::size_t count = positions.size() / 3;
    readIndices(model, p.indices, count, indices, file);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    auto base = static_cast<std::uint32_t>(out.positions.size());
    for (std::size_t i = 0; i < count; ++i) {
      glm::vec4 pos = transform * glm::vec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1);
      out.positions.emplace_back(pos.x, pos.y, -pos.z);
      glm::vec3 n = normals.empty() ? glm::vec3(0, 1, 0)
                                    : glm::normalize(normalMatrix * glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
      out.normals.emplace_back(n.x, n.y, -n.z);
      out.uvs.push_back(uvs.empty() ? Vector2() : Vector2(uvs[i * 2], 1 - uvs[i * 2 + 1]));
    }
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
      for (std::size_t k : {t, t + 2, t + 1}) out.indices.push_back(base + indices[k]);
  }

  void addNode(int index, const glm::mat4& parent, int depth) {
    if (depth > 64) throw ContentError(file, "nodes", "the node tree is too deep or has a cycle");
    const tinygltf::Node& node = model.nodes.at(static_cast<std::size_t>(index));
    glm::mat4 transform = parent * nodeMatrix(node);
    if (node.mesh >= 0)
      for (const tinygltf::Primitive& p : model.meshes.at(static_cast<std::size_t>(node.mesh)).primitives)
        addPrimitive(p, transform);
    for (int child : node.children) addNode(child, transform, depth + 1);
  }
};

}  // namespace

std::shared_ptr<Mesh> Mesh::load(const std::filesystem::path& file, const std::string& displayName) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  bool binary = file.extension() == ".glb";
  bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                   : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
  if (!ok) throw ContentError(file.string(), "", "not a readable glTF file: " + error);
  Builder builder{model, file.string(), {}, {}, {}, {}, {}};
  try {
    if (!model.scenes.empty()) {
      const tinygltf::Scene& scene = model.scenes.at(static_cast<std::size_t>(std::max(model.defaultScene, 0)));
      for (int node : scene.nodes) builder.addNode(node, glm::mat4(1.0f), 0);
    } else {
      for (const tinygltf::Mesh& m : model.meshes)
        for (const tinygltf::Primitive& p : m.primitives) builder.addPrimitive(p, glm::mat4(1.0f));
    }
  } catch (const std::out_of_range&) {
    throw ContentError(file.string(), "", "refers to a node, mesh, accessor or buffer that is not there");
  }
  if (builder.out.indices.empty()) throw ContentError(file.string(), "", "has no triangles");
  builder.out.name = displayName;
  return std::make_shared<Mesh>(std::move(builder.out));
}

namespace {
const bool meshLoader = AssetLoaders::add<Mesh>(
    [](const std::filesystem::path& file, const std::string& path) { return Mesh::load(file, path); });
// Mesh colliders name the same files as renderers; they share the drawn mesh's geometry through
// the library's cache instead of reading the file again.
const bool meshDataLoader =
    AssetLoaders::add(typeid(MeshData), [](const std::filesystem::path&, const std::string& path) {
      std::shared_ptr<Mesh> drawn = World::current().system<ContentLibrary>()->asset<Mesh>(path);
      // The library hands assets out untyped; the collider's field takes the geometry back as const.
      return std::static_pointer_cast<void>(std::shared_ptr<MeshData>(drawn, const_cast<MeshData*>(&drawn->data())));
    });
}

}  // namespace gloam
