#pragma once
// The common base of the full-screen image filters on a camera. For every image the camera
// renders it makes a fresh material from `Shader`, sets the filter's properties that the shader
// declares, and copies the image through it; field changes therefore show from the next image.
#include <memory>
#include <string_view>

#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/render/camera.h"
#include "runtime/render/material.h"
#include "runtime/render/shader.h"
#include "runtime/render/texture.h"

namespace gloam {

class PostEffect : public Behaviour, public ImageFilter {
 public:
  std::shared_ptr<gloam::Shader> Shader;

  void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
  // The material of the last image, or null.
  const std::shared_ptr<Material>& material() const { return _material; }

 protected:
  // The filter's properties, in the order of its row.
  virtual void setProperties(Material&) const {}
  // The pass through the material; BlursLODPE runs several.
  virtual void draw(RenderTexture& source, RenderTexture& destination, Material& material);

  // Each sets the property only when the shader declares it: bools as 1 or 0, vectors with the
  // missing components 0.
  void set(Material& m, std::string_view property, float value) const;
  void set(Material& m, std::string_view property, bool value) const;
  void set(Material& m, std::string_view property, Color value) const;
  void set(Material& m, std::string_view property, Vector2 value) const;
  void set(Material& m, std::string_view property, Vector3 value) const;
  void set(Material& m, std::string_view property, const std::shared_ptr<Texture>& value) const;
  // For the fields that the shader takes as integers.
  void setInt(Material& m, std::string_view property, int value) const;

 private:
  std::shared_ptr<Material> _material;
};

}  // namespace gloam
