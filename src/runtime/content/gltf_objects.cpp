/*
 * Walks the nodes of a glTF file's scene depth first and turns each into a JSON object, checking
 * on the way what the object reader cannot see: node, mesh and material indices, nesting, and the
 * members of the extras. Each node's transform is written first, then its extras, then the
 * components its mesh calls for, then its children. One NodeWriter has to serve the whole file,
 * because its set of visited nodes spans all the roots. Values from the extras mostly pass through
 * as they are, for the object reader to judge. The schema functions at the end describe the same
 * extras and must change together with the code that reads them.
 */
#include "runtime/content/gltf_objects.h"

#include <filesystem>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "runtime/content/gltf_file.h"
#include "runtime/content/gltf_skins.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/core/mesh_data.h"

namespace gloam {
namespace {

using nlohmann::json;

// Caps both the node tree and the nesting of extras, each of which is walked by recursion.
// Counting starts at 0 and the test is "greater than", so 65 levels pass and the 66th fails.
constexpr int kMaxDepth = 64;
// The name, position, rotation, scale and children are left out on purpose: they come from the
// node itself, so extras that carry them are refused. Keep the list equal to the properties in
// gltfExtrasSchema.
const char* const kExtrasKeys[] = {"template", "tag", "layer", "static", "active", "components", "collider"};

// Writes the objects of one file. It keeps references to the library and the model, so both must
// outlive it; gltfObjects holds the model's shared pointer for that long.
class NodeWriter {
 public:
  NodeWriter(ContentLibrary& library, const tinygltf::Model& model, std::string contentPath, std::string file)
      : library_(library), model_(model), contentPath_(std::move(contentPath)), file_(std::move(file)) {}

  // glTF nodes form trees: a node that turns up twice would repeat its objects, and a file could
  // make that exponential.
  json node(int index, const std::string& parentPath, int depth) {
    // A bad index has no name of its own to report, so the parent is blamed, or the scene's list
    // for a root.
    if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size())
      throw ContentError(file_, parentPath.empty() ? "scenes" : "node " + parentPath, "names a node that is not there");
    if (depth > kMaxDepth) throw ContentError(file_, "node " + parentPath, "the node tree is too deep");
    // With roots [0, 1] and node 1 also a child of node 0, node 1 is written under node 0 and then
    // refused as a root.
    if (!visited_.insert(index).second)
      throw ContentError(file_, gltf::part("nodes", static_cast<std::size_t>(index)), "the node has two parents or sits in a cycle");
    const tinygltf::Node& n = model_.nodes[static_cast<std::size_t>(index)];
    // The joint paths of gltf_skins.cpp are built from names made by this same rule. If the two
    // differ, a skin's joints no longer lead to their objects.
    const std::string name = n.name.empty() ? gltf::part("nodes", static_cast<std::size_t>(index)) : n.name;
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    json o = {{"name", name}};
    writeTransform(n, o);
    json components = json::array();
    // Fills `components` with the author's own list first, so the renderer and collider that
    // addMesh appends come after it.
    const std::string collider = readExtras(n.extras, "node " + path, o, components);
    if (n.mesh >= 0) addMesh(n, "node " + path, collider, components);
    else if (collider != "none") throw ContentError(file_, "node " + path + ".extras.collider", "the node has no mesh to collide with");
    if (!components.empty()) o["components"] = std::move(components);
    json children = json::array();
    for (int child : n.children) children.push_back(node(child, path, depth + 1));
    if (!children.empty()) o["children"] = std::move(children);
    return o;
  }

 private:
  [[noreturn]] void fail(const std::string& where, const std::string& fault) const { throw ContentError(file_, where, fault); }

  // glTF is right-handed with +z towards the viewer; the mesh import mirrors z, so a node's
  // translation flips its z and its rotation turns the other way about the mirrored axis. Only
  // what the node gives is written, so a node placing a template keeps the template's scale.
  static void writeTransform(const tinygltf::Node& n, json& o) {
    // These defaults only fill the variables; a part is written further down only if the matrix or
    // its own member gave it.
    glm::vec3 t(0.0f), s(1.0f);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    const bool matrix = n.matrix.size() == 16;
    if (matrix) {
      glm::mat4 m;
      // glTF stores the matrix column by column, as glm indexes it: element 13 goes to m[3][1],
      // the y of the translation.
      for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
      t = glm::vec3(m[3]);
      // The length of a basis column is the scale along that axis, and dividing by it leaves the
      // rotation: column (0, 2, 0) gives scale 2 and axis (0, 1, 0).
      for (int c = 0; c < 3; ++c) s[c] = glm::length(glm::vec3(m[c]));
      r = glm::quat_cast(glm::mat3(glm::vec3(m[0]) / s.x, glm::vec3(m[1]) / s.y, glm::vec3(m[2]) / s.z));
    }
    // A translation, rotation or scale given by itself replaces the part taken from the matrix.
    if (n.translation.size() == 3) t = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
    // glTF orders a quaternion x, y, z, w, while this constructor takes w first.
    if (n.rotation.size() == 4)
      r = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                    static_cast<float>(n.rotation[2]));
    if (n.scale.size() == 3) s = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    if (matrix || n.translation.size() == 3) o["position"] = {t.x, t.y, -t.z};
    if (matrix || n.rotation.size() == 4) {
      // Mirroring z reverses turns about x and y and keeps those about z, hence the two changed
      // signs: a quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). It is
      // normalised first because the file's quaternion need not have unit length.
      const Vector3 euler = Quaternion(-r.x, -r.y, r.z, r.w).normalized().eulerAngles();
      o["rotation"] = {euler.x, euler.y, euler.z};
    }
    if (matrix || n.scale.size() == 3) o["scale"] = {s.x, s.y, s.z};
  }

  // Copies a tinygltf value into the JSON type that the object reader takes. `where` stays the
  // place of the whole extras at every depth, so a fault inside names the node and not the nested
  // member.
  json toJson(const tinygltf::Value& v, const std::string& where, int depth) const {
    if (depth > kMaxDepth) fail(where, "the custom properties are nested too deep");
    switch (v.Type()) {
      case tinygltf::BOOL_TYPE: return v.Get<bool>();
      case tinygltf::INT_TYPE: return v.Get<int>();
      case tinygltf::REAL_TYPE: return v.Get<double>();
      case tinygltf::STRING_TYPE: return v.Get<std::string>();
      case tinygltf::ARRAY_TYPE: {
        json a = json::array();
        for (int i = 0; i < static_cast<int>(v.ArrayLen()); ++i) a.push_back(toJson(v.Get(i), where, depth + 1));
        return a;
      }
      case tinygltf::OBJECT_TYPE: {
        json o = json::object();
        for (const std::string& key : v.Keys()) o[key] = toJson(v.Get(key), where, depth + 1);
        return o;
      }
      // Null and binary values both become null.
      default: return nullptr;
    }
  }

  // Blender's custom properties have no booleans before 3.5 and no lists of groups: a flag may be
  // 0 or 1, and the components may be JSON text.
  std::string readExtras(const tinygltf::Value& extras, const std::string& where, json& o, json& components) const {
    // A node without extras is ordinary and asks for no collider; extras of any other type than an
    // object are a fault.
    if (extras.Type() == tinygltf::NULL_TYPE) return "none";
    const std::string at = where + ".extras";
    if (!extras.IsObject()) fail(at, "expected an object of custom properties");
    const json e = toJson(extras, at, 0);
    std::string collider = "none";
    for (const auto& [key, value] : e.items()) {
      if (std::find(std::begin(kExtrasKeys), std::end(kExtrasKeys), key) == std::end(kExtrasKeys))
        fail(at, "unknown member \"" + key + "\"");
      if (key == "collider") {
        if (!value.is_string() || (value != "mesh" && value != "box" && value != "none"))
          fail(at + ".collider", "expected \"mesh\", \"box\" or \"none\"");
        collider = value.get<std::string>();
      } else if (key == "components" && value.is_string()) {
        try {
          // Only the syntax is checked here. The text may hold something other than a list, which
          // is why addMesh tests for an array before it appends.
          components = json::parse(value.get<std::string>());
        } catch (const json::parse_error& error) {
          fail(at + ".components", std::string("the components are not valid JSON: ") + error.what());
        }
      } else if (key == "components") {
        components = value;
      } else if ((key == "static" || key == "active") && value.is_number_integer() && (value == 0 || value == 1)) {
        // Any other number, such as 2, misses this branch and reaches the object reader unchanged.
        o[key] = value == 1;
      } else {
        o[key] = value;
      }
    }
    return collider;
  }

  // The node's mesh is read here, so that a broken one names the node; the renderer and the
  // collider then share it through the library, as every node of the file naming the same mesh
  // does: a file's mesh is built once however many nodes place it.
  void addMesh(const tinygltf::Node& n, const std::string& where, const std::string& collider, json& components) {
    if (static_cast<std::size_t>(n.mesh) >= model_.meshes.size()) fail(where + ".mesh", "names a mesh that is not there");
    const std::string mesh = contentPath_ + "#" + gltf::part("meshes", static_cast<std::size_t>(n.mesh));
    std::shared_ptr<MeshData> data;
    try {
      // The library finds the loader by this type and keeps its result under type and path, so the
      // untyped pointer it returns is a MeshData.
      data = std::static_pointer_cast<MeshData>(library_.asset(typeid(MeshData), mesh));
    } catch (const ContentError& e) {
      // The inner place moves into the message, so that the error's own place can be the node: a
      // fault at "accessors[3]" reads "accessors[3]: ..." under the node's mesh.
      fail(where + ".mesh", e.where().empty() ? e.fault() : e.where() + ": " + e.fault());
    }
    json renderer = {{"mesh", mesh}};
    const auto& primitives = model_.meshes[static_cast<std::size_t>(n.mesh)].primitives;
    // -1 stands for no material, and the renderer then gets no such field. A part without a
    // material next to one that has one counts as a mix and fails below.
    const int material = primitives.empty() ? -1 : primitives.front().material;
    // The node's primitives merge into one mesh drawn with one material.
    for (const tinygltf::Primitive& p : primitives)
      if (p.material != material)
        fail(where + ".mesh", "the mesh has parts of different materials: give each material an object of its own");
    if (material >= 0) renderer["material"] = materialPath(static_cast<std::size_t>(material), where);
    if (!components.is_array()) return;  // the object reader names the fault
    // Adds the skin's fields to `renderer`, so it has to run before the next line copies that into
    // the component.
    if (n.skin >= 0) addGltfSkin(model_, n.skin, contentPath_, file_, where, renderer);
    components.push_back({{"type", n.skin >= 0 ? "SkinnedMeshRenderer" : "MeshRenderer"}, {"fields", renderer}});
    if (collider == "mesh") components.push_back({{"type", "MeshCollider"}, {"fields", {{"mesh", mesh}}}});
    // The box is the mesh's bounds: from (-1, 0, -1) to (1, 4, 1) the centre is (0, 2, 0) and the
    // size (2, 4, 2).
    if (collider == "box") {
      const Vector3 lo = data->boundsMin, hi = data->boundsMax;
      components.push_back({{"type", "BoxCollider"},
                            {"fields",
                             {{"center", {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}},
                              {"size", {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}}}}});
    }
  }

  // A material whose custom properties name a content material ("material":
  // "materials/props/Oak.json") is drawn with that one, which every file naming it shares, so
  // the static batches merge it across props; otherwise the file's own material.
  std::string materialPath(std::size_t index, const std::string& where) const {
    if (index >= model_.materials.size()) fail(where + ".mesh", "names a material that is not there");
    const tinygltf::Value& extras = model_.materials[index].extras;
    const std::string at = gltf::part("materials", index) + ".extras";
    // Other members of a material's extras are ignored, whereas an unknown member on a node is an
    // error.
    if (extras.Type() == tinygltf::NULL_TYPE || !extras.IsObject() || !extras.Has("material"))
      return contentPath_ + "#" + gltf::part("materials", index);
    const tinygltf::Value& shared = extras.Get("material");
    if (!shared.IsString() || shared.Get<std::string>().empty())
      fail(at + ".material", "expected the content path of a material");
    const std::string path = shared.Get<std::string>();
    std::filesystem::path resolved;
    try {
      // Refuses absolute paths and those with a ".." part. Its error is thrown again below with
      // the material as the place.
      resolved = library_.resolve(path, file_);
    } catch (const ContentError& e) {
      fail(at + ".material", e.fault());
    }
    std::error_code unreadable;
    // The error code keeps a file system failure from throwing its own exception; it counts as a
    // missing file. Checking now lets the message name the material that holds the path.
    if (!std::filesystem::is_regular_file(resolved, unreadable)) fail(at + ".material", "no material file \"" + path + "\"");
    // The content path goes back, not the resolved one, as the library keys its assets by content
    // path.
    return path;
  }

  ContentLibrary& library_;
  const tinygltf::Model& model_;
  std::string contentPath_, file_;
  std::set<int> visited_;
};

}  // namespace

json gltfObjects(ContentLibrary& library, const std::string& contentPath, const std::string& file) {
  const auto model = library.asset<tinygltf::Model>(contentPath);
  if (model->scenes.empty()) throw ContentError(file, "scenes", "the file has no scene");
  // The index is negative when the file names no default scene; the first scene is taken then.
  // JointPaths chooses in the same way and must go on doing so.
  const std::size_t scene = model->defaultScene > 0 ? static_cast<std::size_t>(model->defaultScene) : 0;
  if (scene >= model->scenes.size()) throw ContentError(file, "scene", "names a scene that is not there");
  NodeWriter writer(library, *model, contentPath, file);
  json objects = json::array();
  for (int node : model->scenes[scene].nodes) objects.push_back(writer.node(node, "", 0));
  return objects;
}

// Relies on the "name" that NodeWriter gives every object. The steps are joined without a
// separator, so each must bring its own.
std::string gltfNodeStep(const json& object, std::size_t, bool root) {
  return (root ? "node " : "/") + object["name"].get<std::string>();
}

json gltfExtrasSchema() {
  const json flag = {{"oneOf", json::array({{{"type", "boolean"}}, {{"enum", {0, 1}}}})}};
  // The reference resolves only in a schema that defines "component" under its "$defs".
  const json list = {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}};
  const json text = {{"type", "string"}, {"description", "the list of components as JSON text"}};
  json properties = json::object();
  properties["template"] = {{"type", "string"}, {"description", "content path of a template placed at the node"}};
  properties["tag"] = {{"type", "string"}};
  properties["layer"] = {{"type", {"string", "integer"}}};
  properties["static"] = flag;
  properties["active"] = flag;
  properties["collider"] = {{"enum", {"mesh", "box", "none"}}};
  properties["components"] = {{"oneOf", json::array({list, text})}};
  return {{"type", "object"},
          {"description", "custom properties of a glTF node"},
          {"properties", properties},
          {"additionalProperties", false}};
}

json gltfMaterialExtrasSchema() {
  json properties = json::object();
  properties["material"] = {{"type", "string"},
                            {"description", "content path of a material drawn instead of the file's own, shared by every file naming it"}};
  return {{"type", "object"}, {"description", "custom properties of a glTF material"}, {"properties", properties}};
}

}  // namespace gloam
