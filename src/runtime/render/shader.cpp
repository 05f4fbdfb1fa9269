/*
 * Supplies shaders from two sources: a fixed table of built-ins, and full-screen fragment shaders
 * read from content files. Both end as the same kind of object, whose property list names the
 * values a material may set. For a built-in that list is written out by hand, while for a file it
 * is gathered by scanning the source for uniform declarations. The table is built once and shared,
 * whereas each load makes a new shader. Loading is hooked into the asset system during static
 * initialisation.
 */
#include "runtime/render/shader.h"

#include <algorithm>
#include <regex>

#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {

Shader::Shader(std::string name, ShaderKind kind, bool transparent, std::vector<ShaderProperty> properties,
               std::string fragmentSource)
    : name_(std::move(name)),
      kind_(kind),
      transparent_(transparent),
      properties_(std::move(properties)),
      fragmentSource_(std::move(fragmentSource)) {}

// A linear search that gives null for an unknown name. The pointer leads into this shader's own
// list, so it must not outlive the shader.
const ShaderProperty* Shader::property(std::string_view name) const {
  auto it = std::find_if(properties_.begin(), properties_.end(), [&](const ShaderProperty& p) { return p.name == name; });
  return it == properties_.end() ? nullptr : &*it;
}

namespace {

// The one table of the built-in shaders: what the renderer draws with, what the material reader
// accepts and what the schema of material files says.
std::vector<std::shared_ptr<Shader>> makeBuiltIns() {
  using K = PropertyKind;
  const std::vector<ShaderProperty> lit = {{"_Color", K::Vector},       {"_MainTex", K::Texture},
                                           {"_EmissionColor", K::Vector}, {"_Glossiness", K::Number},
                                           {"_Metallic", K::Number},      {"_Tiling", K::Tiling}};
  const std::vector<ShaderProperty> unlit = {{"_Color", K::Vector}, {"_MainTex", K::Texture}};
  // Order matters here: standard() takes the first entry. No fragment source is passed for these,
  // unlike for shaders read from files.
  return {
      std::make_shared<Shader>("Standard", ShaderKind::Lit, false, lit),
      std::make_shared<Shader>("Transparent", ShaderKind::Lit, true, lit),
      std::make_shared<Shader>("Unlit/Color", ShaderKind::Unlit, false, std::vector<ShaderProperty>{{"_Color", K::Vector}}),
      std::make_shared<Shader>("Unlit/Texture", ShaderKind::Unlit, false, unlit),
      std::make_shared<Shader>("Unlit/Transparent", ShaderKind::Unlit, true, unlit),
      std::make_shared<Shader>("Sprites/Default", ShaderKind::Unlit, true, unlit),
      std::make_shared<Shader>("UI/Default", ShaderKind::Unlit, true, unlit),
  };
}

// A uniform's kind by its GLSL type.
PropertyKind uniformKind(const std::string& type) {
  if (type.starts_with("sampler")) return PropertyKind::Texture;
  // Matches anywhere in the type, so ivec2 and bvec3 count as vectors just as vec4 does.
  if (type.find("vec") != std::string::npos) return PropertyKind::Vector;
  return PropertyKind::Number;
}

}  // namespace

const std::vector<std::shared_ptr<Shader>>& Shader::builtIns() {
  // Built on the first call, so callers share the same shader objects and may ask even during
  // static initialisation.
  static const std::vector<std::shared_ptr<Shader>> shaders = makeBuiltIns();
  return shaders;
}

// Searches the built-ins alone; a shader read by load() is not found here under its display name.
std::shared_ptr<Shader> Shader::find(std::string_view name) {
  for (const auto& s : builtIns())
    if (s->name() == name) return s;
  return nullptr;
}

const std::shared_ptr<Shader>& Shader::standard() { return builtIns().front(); }

std::shared_ptr<Shader> Shader::load(const std::filesystem::path& file, const std::string& displayName) {
  const std::vector<unsigned char> bytes = caps::readCapped(file, caps::kShaderBytes, "shader");
  std::string source(bytes.begin(), bytes.end());
  if (source.find("void main") == std::string::npos)
    throw ContentError(file.string(), "", "a full-screen shader needs a main function");
  // Searching backwards from position 0 tests only the very start of the source.
  if (source.rfind("#version", 0) == 0)
    throw ContentError(file.string(), "", "leave out the #version line; the renderer adds the one its OpenGL needs");
  std::vector<ShaderProperty> properties;
  // Takes one type and one name up to the semicolon: "uniform sampler2D _MainTex;" gives a texture
  // property called _MainTex. Declarations of arrays or of several names do not match and add no
  // property.
  static const std::regex uniform(R"(uniform\s+(\w+)\s+(\w+)\s*;)");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), uniform); it != std::sregex_iterator(); ++it)
    properties.push_back({(*it)[2], uniformKind((*it)[1])});
  return std::make_shared<Shader>(displayName, ShaderKind::FullScreen, false, std::move(properties), std::move(source));
}

namespace {
// The constant exists for its initialiser, which registers the loader as a side effect.
const bool shaderLoader = AssetLoaders::add<Shader>(
    [](const std::filesystem::path& file, const std::string& path) { return Shader::load(file, path); });
}

}  // namespace gloam
