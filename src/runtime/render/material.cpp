/*
 * Keeps a surface's shader and its named values, and builds materials from content: a JSON file,
 * or one material of a glTF file. The setters go through slot, which reuses or adds an entry, and
 * the getters through find, with a default when nothing was set. Material::load settles the shader
 * first and then holds each property against what that shader declares, so a misspelt name or a
 * wrong kind ends in a ContentError naming the property. Constants at namespace scope register the
 * schema and the asset loader during static initialisation. The schema states the rules of
 * readProperty a second time, so the two must change together.
 */
#include "runtime/render/material.h"

#include <algorithm>

#include "runtime/content/assets.h"
#include "runtime/content/gltf_file.h"
#include "runtime/content/library.h"
#include "runtime/content/schema.h"
#include "runtime/core/content_error.h"
#include "runtime/core/world.h"

namespace gloam {

// A null shader becomes the standard one here and in setShader, so other methods dereference
// shader_ without a check. _Color is set whatever the shader, so hasProperty("_Color") holds even
// where the shader declares no such property.
Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::standard()) {
  setColor("_Color", Color::white());
}

// Values already set stay in properties_, including those the new shader does not declare.
void Material::setShader(std::shared_ptr<Shader> shader) { shader_ = shader ? std::move(shader) : Shader::standard(); }

bool Material::hasProperty(std::string_view property) const {
  return shader_->hasProperty(property) || find(property) != nullptr;
}

// Matches the exact name and gives null for a property that is declared by the shader but not set
// here. The pointer goes into properties_, so adding an entry can leave it dangling.
const Material::Property* Material::find(std::string_view property) const {
  for (const Property& p : properties_)
    if (p.name == property) return &p;
  return nullptr;
}

// Keeps one entry per name, which is why find may stop at the first match. Setting a name again
// with another kind changes the entry in place. The reference holds only until the next entry is
// added, so the setters write through it at once.
Material::Property& Material::slot(std::string_view property, Kind kind) {
  for (Property& p : properties_)
    if (p.name == property) {
      p.kind = kind;
      return p;
    }
  properties_.push_back({std::string(property), kind, {}, nullptr});
  return properties_.back();
}

void Material::setFloat(std::string_view property, float value) { slot(property, Kind::Float).value = {value, 0, 0, 0}; }
// Integers are kept in a float, so they are exact only up to 16777216; 16777217 reads back as
// 16777216.
void Material::setInt(std::string_view property, int value) {
  slot(property, Kind::Int).value = {static_cast<float>(value), 0, 0, 0};
}
void Material::setColor(std::string_view property, Color c) { slot(property, Kind::Vector).value = {c.r, c.g, c.b, c.a}; }
void Material::setVector(std::string_view property, Vector4 v) { slot(property, Kind::Vector).value = v; }
void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  slot(property, Kind::Texture).texture = std::move(texture);
}

// Reads x whatever the entry's kind, so on a colour it gives the red part.
float Material::getFloat(std::string_view property) const {
  const Property* p = find(property);
  return p ? p->value.x : 0.0f;
}
// The cast cuts towards zero: 2.7 reads as 2 and -2.7 as -2.
int Material::getInt(std::string_view property) const { return static_cast<int>(getFloat(property)); }
Color Material::getColor(std::string_view property) const {
  const Property* p = find(property);
  // The white matches what the constructor sets. Black for the rest lets an emission that was
  // never set read as none, which loadGltfMaterial relies on when it leaves it out.
  if (!p) return property == "_Color" ? Color::white() : Color::black();
  return {p->value.x, p->value.y, p->value.z, p->value.w};
}
Vector4 Material::getVector(std::string_view property) const {
  const Property* p = find(property);
  return p ? p->value : Vector4{};
}
const std::shared_ptr<Texture>& Material::getTexture(std::string_view property) const {
  // The result is a reference, so the missing case needs an object that outlives the call. A
  // texture that is found is referenced inside properties_; copy the pointer before setting
  // further properties.
  static const std::shared_ptr<Texture> none;
  const Property* p = find(property);
  return p ? p->texture : none;
}

// The limit sits just under 1 so that rounding does not turn an opaque surface into a blended one:
// 0.9995 stays opaque, 0.99 blends.
bool Material::blended() const { return shader_->transparent() || color().a < 0.999f; }

namespace {

using nlohmann::json;

// Callers rely on this not returning: readProperty dereferences the declaration right after its
// null check.
[[noreturn]] void propertyFault(const std::filesystem::path& file, const std::string& name, const std::string& what) {
  throw ContentError(file.string(), "properties." + name, what);
}

std::string propertyNames(const Shader& shader) {
  std::string names;
  for (const ShaderProperty& p : shader.properties()) names += (names.empty() ? "" : ", ") + p.name;
  return names;
}

// The size is tested first because all_of is true for an empty array.
bool isVector(const json& v) {
  return v.is_array() && (v.size() == 3 || v.size() == 4) &&
         std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); });
}

// Needs a current world with a ContentLibrary. A material of plain numbers and colours can be read
// without one.
void readTexture(Material& m, const std::string& name, const std::string& path, const std::filesystem::path& file) {
  World* world = World::currentOrNull();
  ContentLibrary* library = world ? world->system<ContentLibrary>() : nullptr;
  if (!library) propertyFault(file, name, "textures need a content folder");
  try {
    m.setTexture(name, library->asset<Texture>(path));
  } catch (const ContentError& e) {
    // Wraps the texture's own error so that the message also names the material file and the
    // property that asked for it.
    propertyFault(file, name, "texture \"" + path + "\": " + e.what());
  }
}

// Each property of the material's shader takes one kind of value.
void readProperty(Material& m, const std::string& name, const json& v, const std::filesystem::path& file) {
  // The shader's declaration, not the JSON value, decides which kind is expected, so the material
  // must already have its shader.
  const Shader& shader = *m.shader();
  const ShaderProperty* declared = shader.property(name);
  if (!declared) propertyFault(file, name, "the shader \"" + shader.name() + "\" has no such property; it has " + propertyNames(shader));
  switch (declared->kind) {
    case PropertyKind::Tiling:
      // The type test comes first because get would throw the JSON library's own error on a string
      // instead of a ContentError.
      if (!v.is_number() || v.get<double>() < 0)
        propertyFault(file, name, "expected metres per repeat of the texture laid by world position, or 0 for the mesh's own uv");
      m.setFloat(name, v.get<float>());
      return;
    case PropertyKind::Number:
      if (!v.is_number()) propertyFault(file, name, "expected a number");
      // 2 is stored as an Int and 2.0 as a Float; getFloat and getInt read either.
      if (v.is_number_integer()) m.setInt(name, v.get<int>());
      else m.setFloat(name, v.get<float>());
      return;
    case PropertyKind::Vector: {
      if (!isVector(v)) propertyFault(file, name, "expected a colour or vector of 3 or 4 numbers");
      // Three numbers leave alpha at 1: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
      float c[4] = {0, 0, 0, 1};
      for (std::size_t i = 0; i < v.size(); ++i) c[i] = v[i].get<float>();
      m.setVector(name, {c[0], c[1], c[2], c[3]});
      return;
    }
    case PropertyKind::Texture:
      if (!v.is_string()) propertyFault(file, name, "expected the content path of a texture");
      readTexture(m, name, v.get<std::string>(), file);
      return;
  }
}

std::shared_ptr<Shader> readShader(const json& doc, const std::filesystem::path& file) {
  if (!doc.contains("shader")) return Shader::standard();
  const json& name = doc["shader"];
  // A value that is not a string ends in the same error as an unknown name; dump shows it as JSON,
  // quotes included.
  std::shared_ptr<Shader> shader = name.is_string() ? Shader::find(name.get<std::string>()) : nullptr;
  if (!shader) throw ContentError(file.string(), "shader", "no built-in shader named " + name.dump());
  return shader;
}

// What the reader above accepts, for the schema that --schema prints.
json propertySchema(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Number:
      return {{"type", "number"}};
    case PropertyKind::Vector:
      return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4},
              {"description", "a colour (linear red, green, blue and alpha) or a vector"}};
    case PropertyKind::Texture:
      return {{"type", "string"}, {"description", "content path of a texture"}};
    case PropertyKind::Tiling:
      return {{"type", "number"}, {"minimum", 0},
              {"description", "metres per repeat of the texture laid by world position along the surface's main axis; "
                              "0 or left out: the mesh's own uv"}};
  }
  return {};
}

// materials/NAME.json: one alternative per built-in shader, each with the properties it has.
json materialSchema() {
  json alternatives = json::array();
  for (const auto& shader : Shader::builtIns()) {
    json properties = json::object();
    for (const ShaderProperty& p : shader->properties()) properties[p.name] = propertySchema(p.kind);
    json alternative = {
        {"type", "object"},
        {"properties",
         {{"shader", {{"const", shader->name()}}},
          {"properties", {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}}}}},
        {"additionalProperties", false}};
    // oneOf wants exactly one alternative to match. If all left the shader optional, a file
    // without one could match several, so only the standard shader may be left out. The comparison
    // is by pointer: builtIns must hold the very object that standard() returns.
    if (shader != Shader::standard()) alternative["required"] = {"shader"};
    alternatives.push_back(std::move(alternative));
  }
  return {{"description", "a built-in shader (\"Standard\" if left out) and values for the properties it has"},
          {"oneOf", alternatives}};
}

const bool materialSchemaAdded = addSchemaDefinition("material", materialSchema);

}  // namespace

std::shared_ptr<Material> Material::load(const std::filesystem::path& file, const std::string& displayName) {
  json doc = ContentLibrary::readJson(file, displayName);
  // Tested before items(), which would walk an array with its positions as keys and report "0" as
  // an unknown member.
  if (!doc.is_object()) throw ContentError(file.string(), "", "expected an object");
  for (const auto& [key, value] : doc.items())
    if (key != "shader" && key != "properties")
      throw ContentError(file.string(), key, "unknown member; a material has \"shader\" and \"properties\"");
  auto m = std::make_shared<Material>(readShader(doc, file));
  m->name = displayName;
  if (doc.contains("properties")) {
    if (!doc["properties"].is_object()) throw ContentError(file.string(), "properties", "expected an object");
    for (const auto& [key, value] : doc["properties"].items()) readProperty(*m, key, value, file);
  }
  return m;
}

namespace {

// A glTF picture beside its file: "models/Room.gltf" naming "wall.png" is "models/wall.png".
// Embedded pictures are not decoded: the content's textures are PNG files of their own.
std::shared_ptr<Texture> gltfTexture(const tinygltf::Model& model, int textureIndex, const std::string& contentPath,
                                     const std::string& file, const std::string& part) {
  auto fault = [&](const std::string& what) -> void { throw ContentError(file, part + ".pbrMetallicRoughness.baseColorTexture", what); };
  // tinygltf marks an absent index with -1, hence the negative tests. fault throws, so the lookups
  // below run only with indices in range.
  if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= model.textures.size()) fault("there is no such texture");
  const int source = model.textures[static_cast<std::size_t>(textureIndex)].source;
  if (source < 0 || static_cast<std::size_t>(source) >= model.images.size()) fault("the texture has no picture");
  const std::string& uri = model.images[static_cast<std::size_t>(source)].uri;
  if (uri.empty() || uri.starts_with("data:")) fault("the picture must be a file beside the glTF file");
  // "models/Room.gltf#materials[1]" gives the folder "models". A file at the content root gives an
  // empty folder, and then no slash may go before the uri.
  const std::string folder = std::filesystem::path(contentFilePath(contentPath)).parent_path().generic_string();
  return World::current().system<ContentLibrary>()->asset<Texture>(folder.empty() ? uri : folder + "/" + uri);
}

// A glTF material as the standard shader draws it ("models/Room.gltf#materials[1]"): the base
// colour (linear, as the runtime's colours are), its picture and the emission.
std::shared_ptr<Material> loadGltfMaterial(const std::filesystem::path& file, const std::string& contentPath) {
  // g below refers into this model, so the pointer must stay in scope until the material is
  // filled.
  const auto model = World::current().system<ContentLibrary>()->asset<tinygltf::Model>(contentFilePath(contentPath));
  const std::string part = contentPartName(contentPath);
  const tinygltf::Material& g = model->materials[gltf::partIndex(part, "materials", model->materials.size(), file.string())];
  auto m = std::make_shared<Material>();
  m->name = contentPath;
  // A factor of another length is passed over, which leaves the constructor's white.
  const std::vector<double>& base = g.pbrMetallicRoughness.baseColorFactor;
  if (base.size() == 4)
    m->setColor(Color(static_cast<float>(base[0]), static_cast<float>(base[1]), static_cast<float>(base[2]), static_cast<float>(base[3])));
  if (g.pbrMetallicRoughness.baseColorTexture.index >= 0)
    m->setMainTexture(gltfTexture(*model, g.pbrMetallicRoughness.baseColorTexture.index, contentPath, file.string(), part));
  const std::vector<double>& e = g.emissiveFactor;
  if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0))
    m->setColor("_EmissionColor", Color(static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]), 1));
  return m;
}

const bool materialLoader = AssetLoaders::add<Material>([](const std::filesystem::path& file, const std::string& path) {
  const std::string extension = file.extension().string();
  if (extension == ".gltf" || extension == ".glb") return loadGltfMaterial(file, path);
  return Material::load(file, path);
});
}

}  // namespace gloam
