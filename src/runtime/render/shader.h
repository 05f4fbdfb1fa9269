#pragma once
// A shader by name: the built-in surface shaders ("Standard", "Unlit/Texture", ...) or a
// full-screen pass from the content ("shaders/NightVision.frag"). It knows its property names,
// so that code can ask whether a material has one, with or without a drawing backend.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/render/gpu_device.h"

namespace gloam {

enum class ShaderKind {
  Lit,         // lights, ambient, fog, emission, reflections
  Unlit,       // colour times texture
  FullScreen,  // a pass over a whole image (Graphics::blit)
};

// What a property holds, as a material file gives it.
enum class PropertyKind {
  Number,
  Vector,   // 3 or 4 numbers: a colour (red, green, blue, alpha) or a vector
  Texture,  // the content path of a texture
  Tiling,   // metres per repeat of the texture laid by world position; 0 keeps the mesh's uv
};

struct ShaderProperty {
  std::string name;
  PropertyKind kind;
};

class Shader {
 public:
  Shader(std::string name, ShaderKind kind, bool transparent, std::vector<ShaderProperty> properties,
         std::string fragmentSource = "");

  const std::string& name() const { return name_; }
  ShaderKind kind() const { return kind_; }
  bool transparent() const { return transparent_; }
  bool hasProperty(std::string_view property) const { return this->property(property) != nullptr; }
  // The declared property of that name, or null.
  const ShaderProperty* property(std::string_view name) const;
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  // GLSL of a full-screen pass: the body after the version line; empty for built-in shaders.
  const std::string& fragmentSource() const { return fragmentSource_; }
  bool isBuiltIn() const { return fragmentSource_.empty(); }

  // A built-in shader by name, or null.
  static std::shared_ptr<Shader> find(std::string_view name);
  // Every built-in shader, "Standard" first: the shaders a material file may name.
  static const std::vector<std::shared_ptr<Shader>>& builtIns();
  static const std::shared_ptr<Shader>& standard();
  // Reads a full-screen pass; its properties are the uniforms it declares. Throws ContentError.
  static std::shared_ptr<Shader> load(const std::filesystem::path& file, const std::string& displayName);

  // Kept by the drawing backend.
  mutable GpuName program;

 private:
  std::string name_;
  ShaderKind kind_;
  bool transparent_;
  std::vector<ShaderProperty> properties_;
  std::string fragmentSource_;
};

}  // namespace gloam
