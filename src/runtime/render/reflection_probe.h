#pragma once
// Reflections for glossy materials near it: a cube map of the surroundings. A realtime probe
// is redrawn by render(); a baked one keeps the image it was given (or the ambient colour).
#include "runtime/core/component.h"
#include "runtime/core/math.h"
#include "runtime/render/gpu_device.h"

namespace gloam {

enum class ReflectionProbeMode { Baked, Realtime };

class ReflectionProbe : public Component {
 public:
  ReflectionProbeMode mode = ReflectionProbeMode::Baked;
  Vector3 size{10, 10, 10};
  int resolution = 64;
  float intensity = 1;

  bool isRealtime() const { return mode == ReflectionProbeMode::Realtime; }
  // Asks for the cube map to be redrawn at the end of this frame; returns the request number.
  int render();
  int renderRequests() const { return requests_; }
  int timesRendered() const { return rendered_; }
  bool contains(Vector3 point) const;

  // Used by the renderer.
  bool pending() const { return pending_; }
  void markRendered();
  mutable GpuName cubeMap;
  mutable unsigned cubeDepth = 0, cubeFramebuffer = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  int requests_ = 0;
  int rendered_ = 0;
  bool pending_ = false;
};

}  // namespace gloam
