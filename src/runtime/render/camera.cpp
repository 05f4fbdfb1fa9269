/*
 * Turns a camera's pose and lens settings into matrices, and carries points between world,
 * viewport and screen space. The pixel sizes come first: aspect divides them, and the projection
 * and both viewport conversions take their shape from aspect. The screen versions do no projection
 * of their own, only scaling to or from pixels around the viewport ones.
 */
#include "runtime/render/camera.h"

#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/render_system.h"

namespace gloam {
namespace {
constexpr std::string_view kMainCameraTag = "MainCamera";
}  // namespace

Camera* Camera::main() {
  RenderSystem* r = RenderSystem::current();
  if (!r) return nullptr;
  // The renderer keeps the enabled cameras, so the scene is not searched; among the tagged ones
  // scene order decides, as find by tag does.
  Camera* first = nullptr;
  for (Camera* c : r->cameras)
    if (c->object()->tag() == kMainCameraTag && (!first || c->object()->comesBefore(*first->object()))) first = c;
  return first;
}

namespace {
RenderSystem* rendererOf(const Camera& c) { return RenderSystem::of(c.object()->world()); }
}  // namespace

// Rounds to the nearest pixel but never below 1, so aspect cannot divide by zero: half of a target
// 1281 wide is 640.5 and gives 641.
int Camera::pixelWidth() const {
  RenderSystem* r = rendererOf(*this);
  int w = targetTexture ? targetTexture->width() : r ? r->screenWidth() : 1;
  return std::max(1, static_cast<int>(w * viewport.z + 0.5f));
}

int Camera::pixelHeight() const {
  RenderSystem* r = rendererOf(*this);
  int h = targetTexture ? targetTexture->height() : r ? r->screenHeight() : 1;
  return std::max(1, static_cast<int>(h * viewport.w + 0.5f));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Built from position and rotation alone, so the object's scale never enters the view.
glm::mat4 Camera::viewMatrix() const {
  glm::mat4 world = glm::translate(glm::mat4(1.0f), object()->position().glm()) * glm::mat4_cast(object()->rotation().glm());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Ray Camera::viewportPointToRay(Vector3 p) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
  Vector3 local((p.x * 2 - 1) * tanHalf * aspect(), (p.y * 2 - 1) * tanHalf, 1);
  Ray ray;
  ray.direction = object()->transformDirection(local).normalized();
  // Dividing by the cosine to forward puts the origin on the near plane itself: with nearClip 0.3,
  // a ray 60 degrees off axis starts 0.6 along.
  ray.origin = object()->position() + ray.direction * (nearClip / Vector3::dot(ray.direction, object()->forward()));
  return ray;
}

Ray Camera::screenPointToRay(Vector3 p) const {
  float left = 0, bottom = 0;
  if (!targetTexture) {
    if (RenderSystem* r = rendererOf(*this)) {
      left = viewport.x * r->screenWidth();
      bottom = viewport.y * r->screenHeight();
    }
  }
  return viewportPointToRay({(p.x - left) / pixelWidth(), (p.y - bottom) / pixelHeight(), p.z});
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  Vector3 local = object()->inverseTransformDirection(world - object()->position());
  float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
  // Level with the camera the division by z has no usable result, so the centre with depth 0 is
  // returned.
  if (std::abs(local.z) < 1e-6f) return {0.5f, 0.5f, 0};
  return {(local.x / (local.z * tanHalf * aspect()) + 1) * 0.5f, (local.y / (local.z * tanHalf) + 1) * 0.5f, local.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  Vector3 v = worldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

}  // namespace gloam
