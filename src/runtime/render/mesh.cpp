/*
 * Builds drawable meshes from glTF files and from the built-in primitives. A Builder walks nodes
 * or single meshes and appends each triangle primitive to one MeshData, converted to the game's
 * left-handed space; built then hands that to the Mesh constructor, which evens out the vertex
 * arrays and computes the bounds. Asset paths choose the route: a bare file gives its whole scene
 * as one mesh, "#meshes[i]" one mesh in its own space, and "#nodes[i]" is redirected to the mesh
 * that node names. Colliders asking for MeshData get the geometry of the drawn mesh.
 */
#include "runtime/render/mesh.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/content/assets.h"
#include "runtime/content/gltf_file.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"
#include "runtime/render/gltf_skin.h"

namespace gloam {

// Afterwards normals and uvs are as long as the positions. A mismatched array is replaced whole,
// not padded: 99 normals for 100 positions all become up. Joints of the wrong length are dropped
// instead, which leaves the mesh without a skin. skinJointCount_ is the highest joint number plus
// one, so joints up to 17 give 18.
Mesh::Mesh(MeshData data) : data_(std::move(data)) {
  if (data_.normals.size() != data_.positions.size()) data_.normals.assign(data_.positions.size(), Vector3::up());
  if (data_.uvs.size() != data_.positions.size()) data_.uvs.assign(data_.positions.size(), Vector2());
  if (data_.skinJoints.size() != data_.positions.size()) data_.skinJoints.clear();
  for (const VertexJoints& v : data_.skinJoints)
    for (std::uint16_t j : v.joints) skinJointCount_ = std::max(skinJointCount_, j + 1);
  data_.computeBounds();
}

// Names are released only in the context that made them. After a context change the same numbers
// may stand for other objects, and without a device there is nothing to release through.
Mesh::~Mesh() {
  GpuDevice* device = GpuDevice::current();
  if (device && vertexArray.validIn(device->contextId()))
    device->releaseBuffers(vertexArray.name, vertexBuffer, indexBuffer);
}

// The enum's value indexes the table, so the entries must keep the enum's order; value 0 gives a
// null mesh. All are built on the first call and shared by every caller.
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

constexpr std::size_t kAnyCount = ~std::size_t{0};

// Reads one float accessor of N components; an attribute other than POSITION must have as many
// elements as the positions.
template <int N>
void readFloats(const tinygltf::Model& model, int accessorIndex, std::size_t expected, std::vector<float>& out,
                const std::string& file) {
  // The Builder reuses its arrays, so they are emptied even when the attribute is absent.
  // Otherwise a primitive without normals would take over those of the one before.
  out.clear();
  if (accessorIndex < 0) return;
  const gltf::Elements e = gltf::elements(model, accessorIndex, file);
  const std::string at = gltf::accessorPlace(accessorIndex);
  if (e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || e.components != N)
    throw ContentError(file, at, "expected " + std::to_string(N) + " floats an element");
  if (expected != kAnyCount && e.count != expected)
    throw ContentError(file, at, "holds " + std::to_string(e.count) + " elements, the positions " + std::to_string(expected));
  // Elements are copied as bytes, since file data need not be aligned for float.
  out.resize(e.count * N);
  for (std::size_t i = 0; i < e.count; ++i) std::memcpy(&out[i * N], e.at(i), sizeof(float) * N);
}

// Widens 8, 16 and 32 bit indices to 32 bits. Without an accessor the vertices are used in order,
// 0 to vertexCount - 1, as glTF defines for primitives without indices.
void readIndices(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount, std::vector<std::uint32_t>& out,
                 const std::string& file) {
  out.clear();
  if (accessorIndex < 0) {
    for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
    return;
  }
  const gltf::Elements e = gltf::elements(model, accessorIndex, file);
  const std::string at = gltf::accessorPlace(accessorIndex);
  const bool unsignedType = e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                            e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                            e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
  if (e.components != 1 || !unsignedType) throw ContentError(file, at, "indices must be unsigned integer scalars");
  out.reserve(e.count);
  for (std::size_t i = 0; i < e.count; ++i) {
    std::uint32_t v = 0;
    if (e.componentSize == 1) v = *e.at(i);
    if (e.componentSize == 2) {
      std::uint16_t short16;
      std::memcpy(&short16, e.at(i), sizeof short16);
      v = short16;
    }
    if (e.componentSize == 4) std::memcpy(&v, e.at(i), sizeof v);
    // Checked against this primitive's own vertices, before addPrimitive adds its base. A larger
    // index could otherwise land on vertices of another primitive.
    if (v >= vertexCount) throw ContentError(file, at, "index " + std::to_string(v) + " past the " + std::to_string(vertexCount) + " vertices");
    out.push_back(v);
  }
}

// A full matrix wins over separate parts. The parts combine as translation * rotation * scale, so
// a point is scaled first: scale 2 and translation 1 along x take x = 1 to 3.
glm::mat4 nodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    glm::mat4 m;
    // glTF and glm both store matrices column by column, so the numbers copy straight across.
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  glm::mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  // glTF stores a quaternion as x, y, z, w while glm's constructor takes w first, hence index 3 in
  // front.
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Gathers any number of primitives into out; the other arrays are scratch space for the primitive
// at hand. The model and the file name are held by reference and must outlive the builder.
struct Builder {
  const tinygltf::Model& model;
  const std::string& file;
  MeshData out;
  std::vector<float> positions, normals, uvs;
  std::vector<std::uint32_t> indices;
  std::set<int> visited;

  // glTF is right-handed with +z towards the viewer; mirroring z makes it left-handed with the
  // same picture, and the mirror reverses the winding back to clockwise fronts.
  void addPrimitive(const tinygltf::Primitive& p, const glm::mat4& transform) {
    // -1 is tinygltf's value for a mode that was not set, and glTF's default is triangles. Points,
    // lines, strips and fans are skipped silently; a file of nothing else fails later in built.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return;
    auto attr = [&](const char* name) {
      auto it = p.attributes.find(name);
      return it == p.attributes.end() ? -1 : it->second;
    };
    if (attr("POSITION") < 0) throw ContentError(file, "meshes", "a primitive without positions");
    readFloats<3>(model, attr("POSITION"), kAnyCount, positions, file);
    const std::size_t count = positions.size() / 3;
    readFloats<3>(model, attr("NORMAL"), count, normals, file);
    readFloats<2>(model, attr("TEXCOORD_0"), count, uvs, file);
    readIndices(model, p.indices, count, indices, file);
    // Subtracting from the cap avoids overflow in a sum. It cannot wrap below zero because this
    // same check keeps out within the caps, so it must run before anything is appended.
    if (count > caps::kMeshVertices - out.positions.size() || indices.size() > caps::kMeshIndices - out.indices.size())
      throw ContentError(file, "meshes", "more than " + std::to_string(caps::kMeshVertices) + " vertices or " +
                                             std::to_string(caps::kMeshIndices) + " indices in all");
    // Must run before the positions grow: their present number tells how many vertices came before
    // this primitive.
    appendSkinJoints(model, p, out.positions.size(), count, out.skinJoints, file);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale. With
    // scale (2, 1, 1) the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Taken before the loop adds vertices, as it is the offset of this primitive's first vertex in
    // the joined mesh.
    auto base = static_cast<std::uint32_t>(out.positions.size());
    for (std::size_t i = 0; i < count; ++i) {
      glm::vec4 pos = transform * glm::vec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1);
      out.positions.emplace_back(pos.x, pos.y, -pos.z);
      glm::vec3 n = normals.empty() ? glm::vec3(0, 1, 0)
                                    : glm::normalize(normalMatrix * glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
      out.normals.emplace_back(n.x, n.y, -n.z);
      // glTF measures v from the top of the picture, the result from the bottom: 0.25 becomes
      // 0.75.
      out.uvs.push_back(uvs.empty() ? Vector2() : Vector2(uvs[i * 2], 1 - uvs[i * 2 + 1]));
    }
    // Swaps the last two corners of each triangle: 4, 5, 6 on a base of 100 become 104, 106, 105.
    // One or two indices left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
      for (std::size_t k : {t, t + 2, t + 1}) out.indices.push_back(base + indices[k]);
  }

  // glTF nodes form trees: a node that turns up twice would repeat its meshes, and a file could
  // make that exponential.
  void addNode(int index, const glm::mat4& parent, int depth) {
    // Bounds the recursion. Roots start at depth 0, so 65 levels pass.
    if (depth > 64) throw ContentError(file, "nodes", "the node tree is too deep");
    // at throws out_of_range for a bad index, a negative one included since the cast makes it
    // huge; Mesh::load turns that into a ContentError.
    const tinygltf::Node& node = model.nodes.at(static_cast<std::size_t>(index));
    // The node is marked before its children are visited, so a cycle stops at the first repeat.
    // The set lasts over all roots of the scene.
    if (!visited.insert(index).second)
      throw ContentError(file, "nodes[" + std::to_string(index) + "]", "the node has two parents or sits in a cycle");
    glm::mat4 transform = parent * nodeMatrix(node);
    if (node.mesh >= 0)
      for (const tinygltf::Primitive& p : model.meshes.at(static_cast<std::size_t>(node.mesh)).primitives)
        addPrimitive(p, transform);
    for (int child : node.children) addNode(child, transform, depth + 1);
  }
};

}  // namespace

namespace {

// Moves the geometry out, so the builder is spent afterwards.
std::shared_ptr<Mesh> built(Builder& builder, const std::string& file, const std::string& displayName) {
  if (builder.out.indices.empty()) throw ContentError(file, "", "has no triangles");
  builder.out.name = displayName;
  return std::make_shared<Mesh>(std::move(builder.out));
}

// One mesh of a file in its own space ("models/Room.gltf#meshes[3]"): a level made of the file's
// nodes places it on every object whose node names it.
std::shared_ptr<Mesh> loadMeshPart(const tinygltf::Model& model, const std::string& part, const std::string& file,
                                   const std::string& displayName) {
  const tinygltf::Mesh& mesh = model.meshes[gltf::partIndex(part, "meshes", model.meshes.size(), file)];
  // No node is walked here, so the identity keeps the vertices in the mesh's own space apart from
  // the mirrored z.
  Builder builder{model, file, {}, {}, {}, {}, {}, {}};
  for (const tinygltf::Primitive& p : mesh.primitives) builder.addPrimitive(p, glm::mat4(1.0f));
  return built(builder, file, displayName);
}

// A node's own mesh in the node's space ("models/Room.gltf#nodes[3]") is the mesh it names.
std::string nodeMeshPath(const tinygltf::Model& model, const std::string& path, const std::string& file) {
  // For a node 3 that names mesh 1, "models/Room.gltf#nodes[3]" becomes
  // "models/Room.gltf#meshes[1]".
  const std::string part = contentPartName(path);
  const tinygltf::Node& node = model.nodes[gltf::partIndex(part, "nodes", model.nodes.size(), file)];
  if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= model.meshes.size())
    throw ContentError(file, part, "the node has no mesh");
  return contentFilePath(path) + "#" + gltf::part("meshes", static_cast<std::size_t>(node.mesh));
}

}  // namespace

std::shared_ptr<Mesh> Mesh::load(const std::filesystem::path& file, const std::string& displayName) {
  const tinygltf::Model model = gltf::load(file);
  // Brace initialisation of this aggregate extends the life of the temporary file name to that of
  // the builder; a constructor taking a reference would leave it dangling.
  Builder builder{model, file.string(), {}, {}, {}, {}, {}, {}};
  try {
    if (!model.scenes.empty()) {
      // defaultScene is -1 when the file names none, and max then picks the first scene.
      const tinygltf::Scene& scene = model.scenes.at(static_cast<std::size_t>(std::max(model.defaultScene, 0)));
      for (int node : scene.nodes) builder.addNode(node, glm::mat4(1.0f), 0);
    } else {
      // Without a scene nothing places the meshes, so all are joined untransformed.
      for (const tinygltf::Mesh& m : model.meshes)
        for (const tinygltf::Primitive& p : m.primitives) builder.addPrimitive(p, glm::mat4(1.0f));
    }
  } catch (const std::out_of_range&) {
    throw ContentError(file.string(), "", "refers to a node, mesh, accessor or buffer that is not there");
  }
  return built(builder, file.string(), displayName);
}

namespace {
// The vertices of each mesh built count against the scene load that reads it.
const bool meshLoader = AssetLoaders::add<Mesh>([](const std::filesystem::path& file, const std::string& path) {
  ContentLibrary& library = *World::current().system<ContentLibrary>();
  const std::string part = contentPartName(path);
  std::shared_ptr<Mesh> mesh;
  if (part.empty()) {
    mesh = Mesh::load(file, path);
  } else {
    const auto model = library.asset<tinygltf::Model>(contentFilePath(path));
    // Returns before the budget line: the request for the "#meshes" path goes through this loader
    // itself and counts the vertices there. Nodes that name the same mesh also end at the same
    // asset path.
    if (part.starts_with("nodes[")) return library.asset<Mesh>(nodeMeshPath(*model, path, file.string()));
    mesh = loadMeshPart(*model, part, file.string(), path);
  }
  library.budget().addVertices(mesh->data().positions.size(), path);
  return mesh;
});
// Mesh colliders name the same files as renderers; they share the drawn mesh's geometry through
// the library's cache instead of reading the file again.
const bool meshDataLoader =
    AssetLoaders::add(typeid(MeshData), [](const std::filesystem::path&, const std::string& path) {
      // The pointer returned shares ownership of the whole Mesh while pointing at its data, so a
      // collider keeps the drawn mesh alive. No vertices are added to the budget here, as the Mesh
      // loader has counted them. The geometry is shared with the renderer and must not be written
      // to.
      std::shared_ptr<Mesh> drawn = World::current().system<ContentLibrary>()->asset<Mesh>(path);
      // The library hands assets out untyped; the collider's field takes the geometry back as const.
      return std::static_pointer_cast<void>(std::shared_ptr<MeshData>(drawn, const_cast<MeshData*>(&drawn->data())));
    });
}

}  // namespace gloam
