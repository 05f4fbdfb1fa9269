#pragma once
// A view into the scene. Cameras draw in order of depth; the main camera is the first enabled
// one tagged "MainCamera". Screen points are pixels from the bottom left, viewport points 0..1.
#include <memory>

#include <glm/glm.hpp>

#include "runtime/core/component.h"
#include "runtime/render/ray.h"
#include "runtime/render/render_texture.h"

namespace gloam {

enum class CameraClear { Color, DepthOnly, Nothing };

// Components beside a camera that take its rendered image and write a changed one (image
// filters); they run in component order.
class ImageFilter {
 public:
  virtual ~ImageFilter() = default;
  virtual void onRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0, 0, 0, 1};
  CameraClear clearFlags = CameraClear::Color;
  float depth = 0;
  int cullingMask = -1;
  // The part of the target drawn into: x, y, width, height as fractions.
  Vector4 viewport{0, 0, 1, 1};
  // The post-processing effect as a whole, and its blur (radius as a fraction of the width).
  bool postProcessing = false;
  bool blur = false;
  float blurRadius = 0;
  // Draws into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();

  // Width over height of the target area.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  Ray viewportPointToRay(Vector3 viewportPoint) const;
  Ray screenPointToRay(Vector3 screenPoint) const;
  // x, y in 0..1 and z the distance along the view.
  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 worldToScreenPoint(Vector3 world) const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gloam
