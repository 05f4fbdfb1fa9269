#pragma once
// The look of a surface: a shader and named properties ("_Color", "_MainTex",
// "_EmissionColor", "_Tiling" (metres per repeat of the main texture laid by world position; 0
// keeps the mesh's uv), or whatever a full-screen pass declares). Content materials are files
// ("materials/Wall.json"); renderers hand out their own copy as soon as code changes one.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/render/shader.h"
#include "runtime/render/texture.h"

namespace gloam {

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader = Shader::standard());
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void setShader(std::shared_ptr<Shader> shader);
  // Whether the shader declares the property or one has been set on this material.
  bool hasProperty(std::string_view property) const;

  void setFloat(std::string_view property, float value);
  void setInt(std::string_view property, int value);
  void setColor(std::string_view property, Color value);
  void setVector(std::string_view property, Vector4 value);
  void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
  float getFloat(std::string_view property) const;
  int getInt(std::string_view property) const;
  Color getColor(std::string_view property) const;
  Vector4 getVector(std::string_view property) const;
  const std::shared_ptr<Texture>& getTexture(std::string_view property) const;

  // Short forms for "_Color" and "_MainTex".
  Color color() const { return getColor("_Color"); }
  void setColor(Color c) { setColor("_Color", c); }
  const std::shared_ptr<Texture>& mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

  // Blended over what is behind it: a transparent shader, or a colour whose alpha is below 1
  // (fading objects).
  bool blended() const;

  enum class Kind { Float, Int, Vector, Texture };
  struct Property {
    std::string name;
    Kind kind = Kind::Float;
    Vector4 value;
    std::shared_ptr<Texture> texture;
  };
  const std::vector<Property>& properties() const { return properties_; }

  // Reads {"shader": NAME, "properties": {NAME: number | [r,g,b(,a)] | "textures/x.png"}}.
  static std::shared_ptr<Material> load(const std::filesystem::path& file, const std::string& displayName);

 private:
  Property& slot(std::string_view property, Kind kind);
  const Property* find(std::string_view property) const;
  std::shared_ptr<Shader> shader_;
  std::vector<Property> properties_;
};

}  // namespace gloam
