// The headless backend: nothing is drawn, but each frame counts what would be, so the same
// scene reports the same figures with or without a window.
#include "runtime/render/camera.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_backend.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam {

namespace {

// Reads the scene's rosters afresh on each call and only adds to the frame's figures, so it holds
// no state between frames beyond the scene reference.
class NullBackend : public RenderBackend {
 public:
  explicit NullBackend(RenderSystem& scene) : scene_(scene) {}

  // The eye is ignored, so a stereo camera, drawn once per eye, counts its objects twice.
  void drawScene(const Camera& camera, RenderTexture&, const EyeView*, RenderStats& stats) override {
    for (MeshRenderer* r : scene_.meshRenderers) {
      // A layer is a bit number in the mask: layer 3 is tested against 1 << 3 = 8. A renderer with
      // neither asset nor primitive has a null mesh and is skipped before its triangles are read.
      if (!(camera.cullingMask & (1 << r->object()->layer)) || !r->mesh()) continue;
      ++stats.drawCalls;
      stats.triangles += r->mesh()->triangleCount();
    }
    for (SpriteRenderer* s : scene_.sprites)
      if (camera.cullingMask & (1 << s->object()->layer)) {
        ++stats.drawCalls;
        stats.triangles += 2;
      }
  }
  void blit(const Texture&, RenderTexture&, const Material*, RenderStats& stats) override { ++stats.blits; }
  void blur(RenderTexture&, RenderTexture&, float, RenderStats& stats) override { stats.blits += 2; }
  void distort(RenderTexture&, RenderTexture&, const Vector4&, const LensDistortion&, RenderStats& stats) override {
    ++stats.blits;
  }
  void fill(RenderTexture&, const Vector4&, Color, RenderStats& stats) override { ++stats.blits; }
  void drawScreenInterface(RenderTexture&, RenderStats&) override {}
  void renderProbe(ReflectionProbe&, RenderStats&) override {}
  void present(RenderTexture&) override {}

 private:
  // Not owned: the render system owns this backend and so has to outlive it.
  RenderSystem& scene_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeNullBackend(RenderSystem& scene) { return std::make_unique<NullBackend>(scene); }

}  // namespace gloam
