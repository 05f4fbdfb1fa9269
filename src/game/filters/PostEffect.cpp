#include "game/filters/PostEffect.h"

#include <stdexcept>
#include <string>

#include "runtime/content/registry.h"
#include "runtime/render/graphics.h"

namespace gloam {

namespace {
// Sets one value on the property its field feeds.
struct Feed {
  Material& material;
  const FilterField& field;

  void operator()(float v) const { material.setFloat(field.property, v); }
  void operator()(int v) const {
    if (field.asInteger)
      material.setInt(field.property, v);
    else
      material.setFloat(field.property, static_cast<float>(v));
  }
  void operator()(bool v) const { material.setFloat(field.property, v ? 1.0f : 0.0f); }
  void operator()(Color v) const { material.setColor(field.property, v); }
  void operator()(Vector2 v) const { material.setVector(field.property, {v.x, v.y, 0, 0}); }
  void operator()(Vector3 v) const { material.setVector(field.property, {v.x, v.y, v.z, 0}); }
  void operator()(const std::shared_ptr<Texture>& v) const { material.setTexture(field.property, v); }
};
}  // namespace

PostEffect::PostEffect(const FilterRow& row) : row_(&row) {
  values_.reserve(row.fields.size());
  for (const FilterField& field : row.fields) values_.push_back(field.initial);
}

// A filter without a shader hands the image on unchanged: leaving the destination undrawn would
// show whatever an earlier frame left in it. The material lives as long as its shader: every image
// sets each of its properties again, so a kept one draws as a fresh one would, without a frame's
// allocations.
void PostEffect::onRenderImage(RenderTexture& source, RenderTexture& destination) {
  if (!Shader) {
    _material.reset();
    Graphics::blit(source, &destination);
    return;
  }
  if (!_material || _material->shader() != Shader) {
    _material = std::make_shared<Material>(Shader);
    _material->name = Shader->name();
  }
  setProperties(*_material);
  draw(source, destination, *_material);
}

void PostEffect::draw(RenderTexture& source, RenderTexture& destination, Material& material) {
  Graphics::blit(source, destination, material);
}

// In the row's order, each only when the shader declares it.
void PostEffect::setProperties(Material& m) const {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const FilterField& field = row_->fields[i];
    if (!field.property.empty() && Shader->hasProperty(field.property)) std::visit(Feed{m, field}, values_[i]);
  }
}

std::size_t PostEffect::indexOf(std::string_view field) const {
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (row_->fields[i].name == field) return i;
  throw std::invalid_argument(std::string(row_ ? row_->name : "PostEffect") + " has no field " + std::string(field));
}

// Filters that name this type as their base do not list Shader themselves.
GLOAM_REGISTER(PostEffect) { type.base<Behaviour>().field("Shader", &PostEffect::Shader); }

}  // namespace gloam
