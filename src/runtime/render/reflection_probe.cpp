/*
 * Keeps a reflection probe's redraw requests, bounds test and GPU clean-up; render() only marks
 * the probe, and the render system draws it and then calls markRendered().
 */
#include "runtime/render/reflection_probe.h"

#include <cmath>

#include "runtime/core/scene_object.h"

namespace gloam {

int ReflectionProbe::render() {
  pending_ = true;
  return ++requests_;
}

void ReflectionProbe::markRendered() {
  pending_ = false;
  ++rendered_;
}

bool ReflectionProbe::contains(Vector3 point) const {
  Vector3 d = point - object()->position();
  // The box follows the world axes whatever the object's rotation, faces included.
  return std::abs(d.x) <= size.x * 0.5f && std::abs(d.y) <= size.y * 0.5f && std::abs(d.z) <= size.z * 0.5f;
}

void ReflectionProbe::onDestroy() {
  GpuDevice* device = GpuDevice::current();
  // GPU names mean something only in the context that made them.
  if (device && cubeMap.validIn(device->contextId())) {
    device->releaseTexture(cubeMap.name);
    device->releaseRenderTarget(cubeFramebuffer, cubeDepth);
  }
  cubeMap = {};
}

}  // namespace gloam
