#include "runtime/render/light.h"

#include <algorithm>

#include "runtime/core/scene_object.h"

namespace gloam {

float Light::reachAt(Vector3 point) const {
  if (!isActiveAndEnabled()) return 0;
  if (type == LightType::Directional) return intensity;
  Vector3 toPoint = point - object()->position();
  float d = toPoint.magnitude();
  if (d >= range) return 0;
  float t = d / std::max(range, 1e-4f);
  // Falls to zero at the range, steeply near the light as an inverse square does.
  float reach = intensity / (1 + 25 * t * t) * std::clamp((1 - t) * 5, 0.0f, 1.0f);
  if (type == LightType::Spot && d > 1e-5f) {
    float cosAngle = Vector3::dot(toPoint / d, object()->forward());
    float cosOuter = std::cos(spotAngle * 0.5f * kDegToRad);
    if (cosAngle < cosOuter) return 0;
  }
  return reach;
}

}  // namespace gloam
