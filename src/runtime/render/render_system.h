#pragma once
// The renderer as a world facility: knows every camera, renderer, light, probe and interface
// quad, the screen resolution and the quality level, and runs each frame's camera passes
// (scene, image filters, blur) through its backend: OpenGL with a window, or the null backend.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/render/render_backend.h"
#include "runtime/render/render_stats.h"
#include "runtime/render/roster.h"
#include "runtime/render/ui_quad.h"

union SDL_Event;

namespace gloam {

class Camera;
class Environment;
class ImageFilter;
class Light;
class MeshRenderer;
class ReflectionProbe;
class RenderTexture;
class SpriteRenderer;
class StaticBatches;
class Window;
struct StereoView;
class XRSystem;

struct QualitySettings {
  int level = 1;
  bool shadows = true;
  int shadowResolution = 1024;  // texels along a side of each shadow map
  float shadowDistance = 30;  // metres from the camera that the directional light's map covers
  bool softShadows = false;  // soft lights filter wider than the 2 x 2 of a hard edge
  int antiAliasing = 0;  // samples of the scene image; 0 off
  int textureQuality = 0;  // 0 full size, 1 half
  int pixelLights = 8;
};

class RenderSystem : public System {
 public:
  // Headless: the null backend, no window.
  explicit RenderSystem(World& world);
  // With a window and OpenGL.
  RenderSystem(World& world, std::unique_ptr<Window> window);
  ~RenderSystem() override;

  static RenderSystem* of(const World* world);
  static RenderSystem* current();

  void beginFrame(float realDelta) override;
  void render() override;
  // Merges the new scene's static geometry (see StaticBatches).
  void sceneLoaded() override;

  // --- screen and quality ---------------------------------------------------------------------
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  // Frames a second of the display; 60 without a window.
  int refreshRate() const { return refreshRate_; }
  // A refresh rate of 0 keeps the current one.
  void setResolution(int width, int height, bool fullScreen, int refreshRate = 0);
  const QualitySettings& quality() const { return quality_; }
  // Level 0..2; expensive changes (anti-aliasing) apply only when asked.
  void setQualityLevel(int level, bool applyExpensive);

  // --- drawing --------------------------------------------------------------------------------
  void blit(const Texture& source, RenderTexture* destination, const Material* material);
  // The image shown last frame (what a screenshot saves).
  RenderTexture& screenImage() { return *screen_; }
  // Writes the screen image as PNG; false (and a log line) when nothing draws or it cannot write.
  bool saveScreenshot(const std::filesystem::path& file);
  const RenderStats& stats() const { return stats_; }
  // Draws the physics shapes (colliders green, triggers yellow) and the navigation mesh
  // (translucent blue) over what each screen camera sees; a headless run draws nothing.
  void setDebugPhysics(bool on) { debugPhysics_ = on; }
  bool debugPhysics() const { return debugPhysics_; }
  bool drawsPixels() const { return window_ != nullptr; }
  const char* deviceName() const { return backend_->deviceName(); }
  // Counts the pixels the scene's renderers shade into stats().litPixels (and pixelLights); it
  // waits for the device after every draw, so it is for measuring, not for play.
  void setCountingPixels(bool on) { backend_->setCountingPixels(on); }
  // The opaque geometry in view is first drawn into the depth alone, so that each pixel is then
  // lit once, by the surface that shows, instead of once for every surface drawn over it; the
  // same picture. On unless switched off (to compare).
  void setDepthPrepass(bool on) { backend_->setDepthPrepass(on); }
  Window* window() const { return window_.get(); }
  // Every SDL event of the window, each frame (input backends subscribe).
  void addEventListener(std::function<void(const SDL_Event&)> listener);

  // Static batching is on unless switched off (to compare, or to look at one object's draw).
  void setStaticBatching(bool on);
  StaticBatches& staticBatches() { return *batches_; }

  // --- what the components register -----------------------------------------------------------
  Roster<Camera> cameras;
  Roster<MeshRenderer> meshRenderers;
  Roster<SpriteRenderer> sprites;
  Roster<Light> lights;
  Roster<Environment> environments;
  Roster<ReflectionProbe> probes;
  // Filled by the interface each frame before rendering, cleared after.
  std::vector<UiQuad> screenQuads;
  std::vector<UiQuad> worldQuads;
  World& world() { return world_; }

 private:
  void renderCamera(Camera& camera, const StereoView* stereo);
  void drawView(Camera& camera, RenderTexture& image, const StereoView* stereo);
  void fadeView(const Camera& camera, const XRSystem& xr);
  RenderTexture& scratch(int index, const RenderTexture& like);
  void sortCameras();
  void collectDebugShapes();

  World& world_;
  std::unique_ptr<StaticBatches> batches_;
  bool staticBatching_ = true;
  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<RenderTexture> screen_;
  std::unique_ptr<RenderTexture> scratch_[2];
  std::vector<Camera*> cameraOrder_;
  std::vector<ImageFilter*> filters_;
  DebugDrawList debugShapes_;
  bool debugPhysics_ = false;
  RenderStats stats_;
  QualitySettings quality_;
  int width_ = 1280, height_ = 720;
  bool fullScreen_ = false;
  int refreshRate_ = 60;
};

}  // namespace gloam
