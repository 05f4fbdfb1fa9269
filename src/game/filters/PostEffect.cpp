/*
 * Draws one camera image through a filter's shader. onRenderImage builds the material, has the
 * subclass fill it in setProperties and hands it to draw, which a subclass may replace. The set
 * overloads and setInt dereference Shader without a test, so call them only while it is set, as it
 * is inside setProperties.
 */
#include "game/filters/PostEffect.h"

#include "runtime/content/registry.h"
#include "runtime/render/graphics.h"

namespace gloam {

// A filter without a shader hands the image on unchanged: leaving the destination undrawn would
// show whatever an earlier frame left in it.
void PostEffect::onRenderImage(RenderTexture& source, RenderTexture& destination) {
  // Cleared first so that material() gives null, not an earlier image's material, when there is no
  // shader.
  _material.reset();
  if (!Shader) {
    Graphics::blit(source, &destination);
    return;
  }
  _material = std::make_shared<Material>(Shader);
  _material->name = Shader->name();
  setProperties(*_material);
  draw(source, destination, *_material);
}

void PostEffect::draw(RenderTexture& source, RenderTexture& destination, Material& material) {
  Graphics::blit(source, destination, material);
}

void PostEffect::set(Material& m, std::string_view property, float value) const {
  if (Shader->hasProperty(property)) m.setFloat(property, value);
}
// Passes through the float overload, which makes the check for the property.
void PostEffect::set(Material& m, std::string_view property, bool value) const { set(m, property, value ? 1.0f : 0.0f); }
void PostEffect::set(Material& m, std::string_view property, Color value) const {
  if (Shader->hasProperty(property)) m.setColor(property, value);
}
void PostEffect::set(Material& m, std::string_view property, Vector2 value) const {
  if (Shader->hasProperty(property)) m.setVector(property, {value.x, value.y, 0, 0});
}
void PostEffect::set(Material& m, std::string_view property, Vector3 value) const {
  if (Shader->hasProperty(property)) m.setVector(property, {value.x, value.y, value.z, 0});
}
void PostEffect::set(Material& m, std::string_view property, const std::shared_ptr<Texture>& value) const {
  if (Shader->hasProperty(property)) m.setTexture(property, value);
}
void PostEffect::setInt(Material& m, std::string_view property, int value) const {
  if (Shader->hasProperty(property)) m.setInt(property, value);
}

// Filters that name this type as their base do not list Shader themselves.
GLOAM_REGISTER(PostEffect) { type.base<Behaviour>().field("Shader", &PostEffect::Shader); }

}  // namespace gloam
