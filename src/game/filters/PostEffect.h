#pragma once
// A full-screen image filter on a camera. For every image the camera renders it sets the
// properties of its row of the filter table that `Shader` declares, from its own field values, on
// its material of that shader (made once for each shader it is given), and copies the image
// through it; field changes therefore show from the next image. A bare PostEffect has no row and
// no properties.
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "game/filters/FilterTable.h"
#include "runtime/core/behaviour.h"
#include "runtime/render/camera.h"
#include "runtime/render/material.h"
#include "runtime/render/render_texture.h"
#include "runtime/render/shader.h"

namespace gloam {

class PostEffect : public Behaviour, public ImageFilter {
 public:
  std::shared_ptr<gloam::Shader> Shader;

  PostEffect() = default;
  // With the row's fields at their defaults.
  explicit PostEffect(const FilterRow& row);

  void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
  // The material of the last image, or null.
  const std::shared_ptr<Material>& material() const { return _material; }

  // Null for a bare PostEffect.
  const FilterRow* row() const { return row_; }
  // The field values, in the row's order.
  std::span<FilterValue> values() { return values_; }
  std::span<const FilterValue> values() const { return values_; }
  // A field's value by its name, as the field's kind; a name the row lacks throws
  // std::invalid_argument, another kind std::bad_variant_access.
  template <class V>
  V& value(std::string_view field) {
    return std::get<V>(values_[indexOf(field)]);
  }
  template <class V>
  const V& value(std::string_view field) const {
    return std::get<V>(values_[indexOf(field)]);
  }

 protected:
  // The pass through the material; BlursLODPE runs several.
  virtual void draw(RenderTexture& source, RenderTexture& destination, Material& material);

 private:
  void setProperties(Material& m) const;
  std::size_t indexOf(std::string_view field) const;

  const FilterRow* row_ = nullptr;
  std::vector<FilterValue> values_;
  std::shared_ptr<Material> _material;
};

}  // namespace gloam
