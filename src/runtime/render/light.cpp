#include "runtime/render/light.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/scene_object.h"

namespace gloam {

float Light::reachAt(Vector3 point) const {
  const float reach = reachByRangeAt(point);
  if (reach <= 0 || type != LightType::Spot) return reach;
  Vector3 toPoint = point - object()->position();
  float d = toPoint.magnitude();
  if (d > 1e-5f) {
    float cosAngle = Vector3::dot(toPoint / d, object()->forward());
    float cosOuter = std::cos(spotAngle * 0.5f * kDegToRad);
    if (cosAngle < cosOuter) return 0;
  }
  return reach;
}

float Light::reachIntoBox(Vector3 min, Vector3 max) const {
  const Vector3 p = object()->position();
  const float reach =
      reachByRangeAt({std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)});
  if (reach <= 0 || type != LightType::Spot) return reach;
  const Vector3 toCentre = (min + max) * 0.5f - p;
  const float distance = toCentre.magnitude(), radius = (max - min).magnitude() * 0.5f;
  if (distance <= radius) return reach;
  // The angle off the cone's axis to the centre, less the angle the sphere spans from the light.
  const float off = std::acos(std::clamp(Vector3::dot(toCentre / distance, object()->forward()), -1.0f, 1.0f));
  const float spans = std::asin(std::min(radius / distance, 1.0f));
  return off - spans <= spotAngle * 0.5f * kDegToRad ? reach : 0;
}

float Light::reachByRangeAt(Vector3 point) const {
  if (!isActiveAndEnabled()) return 0;
  if (type == LightType::Directional) return intensity;
  float d = (point - object()->position()).magnitude();
  if (d >= range) return 0;
  float t = d / std::max(range, 1e-4f);
  // Falls to zero at the range, steeply near the light as an inverse square does.
  return intensity / (1 + 25 * t * t) * std::clamp((1 - t) * 5, 0.0f, 1.0f);
}

}  // namespace gloam
