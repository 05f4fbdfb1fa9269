#pragma once
// The drawing half of the renderer. The OpenGL backend draws; the null backend (headless) only
// counts, so every object and its state exist the same with or without pictures.
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/render/debug_draw.h"
#include "runtime/render/render_stats.h"
#include "runtime/xr/stereo_view.h"

namespace gloam {

class Camera;
class Material;
class ReflectionProbe;
class RenderSystem;
class RenderTexture;
class Texture;

// One eye of a stereo camera: its part of the target (fractions: x, y, width, height), where it
// sits in the camera's space (x right) and its vertical field of view in degrees.
struct EyeView {
  Vector4 viewport;
  Vector3 offset;
  float fieldOfView;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void beginFrame(RenderStats& stats) {}
  // The driver's name for the device that draws ("llvmpipe" for the software rasteriser).
  virtual const char* deviceName() const { return "none"; }
  // Counting the scene's shaded pixels waits for the device after every draw: for measuring only.
  virtual void setCountingPixels(bool on) {}
  virtual void setDepthPrepass(bool on) {}
  // The camera's whole view, or one eye of it when `eye` is set.
  virtual void drawScene(const Camera& camera, RenderTexture& target, const EyeView* eye, RenderStats& stats) = 0;
  // Copies source into destination (null: the screen image) through a full-screen material,
  // or plainly without one.
  virtual void blit(const Texture& source, RenderTexture& destination, const Material* material, RenderStats& stats) = 0;
  virtual void blur(RenderTexture& source, RenderTexture& destination, float radius, RenderStats& stats) = 0;
  // Source's part `viewport` (fractions) into the same part of destination through the lens's
  // barrel distortion, centred on that part.
  virtual void distort(RenderTexture& source, RenderTexture& destination, const Vector4& viewport,
                       const LensDistortion& lens, RenderStats& stats) = 0;
  // Lays colour (at its alpha) over the part `viewport` of the target.
  virtual void fill(RenderTexture& target, const Vector4& viewport, Color color, RenderStats& stats) = 0;
  virtual void drawScreenInterface(RenderTexture& target, RenderStats& stats) = 0;
  // The debug list's triangles, then its lines, over a camera's view, without depth so that
  // nothing hides them.
  virtual void drawDebugShapes(const Camera& camera, RenderTexture& target, const DebugDrawList& shapes,
                               RenderStats& stats) {}
  virtual void renderProbe(ReflectionProbe& probe, RenderStats& stats) = 0;
  // Shows the screen image in the window.
  virtual void present(RenderTexture& screen) = 0;
};

std::unique_ptr<RenderBackend> makeNullBackend(RenderSystem& scene);

}  // namespace gloam
