#include "runtime/render/material.h"

#include "runtime/content/assets.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/core/world.h"

namespace gloam {

Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::standard()) {
  setColor("_Color", Color::white());
}

void Material::setShader(std::shared_ptr<Shader> shader) { shader_ = shader ? std::move(shader) : Shader::standard(); }

bool Material::hasProperty(std::string_view property) const {
  return shader_->hasProperty(property) || find(property) != nullptr;
}

const Material::Property* Material::find(std::string_view property) const {
  for (const Property& p : properties_)
    if (p.name == property) return &p;
  return nullptr;
}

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
void Material::setInt(std::string_view property, int value) {
  slot(property, Kind::Int).value = {static_cast<float>(value), 0, 0, 0};
}
void Material::setColor(std::string_view property, Color c) { slot(property, Kind::Vector).value = {c.r, c.g, c.b, c.a}; }
void Material::setVector(std::string_view property, Vector4 v) { slot(property, Kind::Vector).value = v; }
void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  slot(property, Kind::Texture).texture = std::move(texture);
}

float Material::getFloat(std::string_view property) const {
  const Property* p = find(property);
  return p ? p->value.x : 0.0f;
}
int Material::getInt(std::string_view property) const { return static_cast<int>(getFloat(property)); }
Color Material::getColor(std::string_view property) const {
  const Property* p = find(property);
  if (!p) return property == "_Color" ? Color::white() : Color::black();
  return {p->value.x, p->value.y, p->value.z, p->value.w};
}
Vector4 Material::getVector(std::string_view property) const {
  const Property* p = find(property);
  return p ? p->value : Vector4{};
}
const std::shared_ptr<Texture>& Material::getTexture(std::string_view property) const {
  static const std::shared_ptr<Texture> none;
  const Property* p = find(property);
  return p ? p->texture : none;
}

bool Material::blended() const { return shader_->transparent() || color().a < 0.999f; }

namespace {

void readProperty(Material& m, const std::string& name, const nlohmann::json& v, const std::filesystem::path& file) {
  auto fault = [&](const std::string& what) { throw ContentError(file.string(), "properties." + name, what); };
  if (v.is_number_integer()) {
    m.setInt(name, v.get<int>());
  } else if (v.is_number()) {
    m.setFloat(name, v.get<float>());
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) fault("expected numbers");
      c[i] = v[i].get<float>();
    }
    m.setVector(name, {c[0], c[1], c[2], c[3]});
  } else if (v.is_string()) {
    World* world = World::currentOrNull();
    ContentLibrary* library = world ? world->system<ContentLibrary>() : nullptr;
    if (!library) fault("textures need a content folder");
    m.setTexture(name, library->asset<Texture>(v.get<std::string>()));
  } else {
    fault("expected a number, a colour or vector of 3 or 4 numbers, or the content path of a texture");
  }
}

}  // namespace

std::shared_ptr<Material> Material::load(const std::filesystem::path& file, const std::string& displayName) {
  nlohmann::json doc = ContentLibrary::readJson(file, displayName);
  if (!doc.is_object()) throw ContentError(file.string(), "", "expected an object");
  std::string shaderName = doc.value("shader", std::string("Standard"));
  std::shared_ptr<Shader> shader = Shader::find(shaderName);
  if (!shader) throw ContentError(file.string(), "shader", "no built-in shader named \"" + shaderName + "\"");
  auto m = std::make_shared<Material>(shader);
  m->name = displayName;
  if (doc.contains("properties")) {
    if (!doc["properties"].is_object()) throw ContentError(file.string(), "properties", "expected an object");
    for (const auto& [key, value] : doc["properties"].items()) readProperty(*m, key, value, file);
  }
  return m;
}

namespace {
const bool materialLoader = AssetLoaders::add<Material>(
    [](const std::filesystem::path& file, const std::string& path) { return Material::load(file, path); });
}

}  // namespace gloam
