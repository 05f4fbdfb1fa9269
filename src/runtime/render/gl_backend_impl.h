#pragma once
// Inside the GL backend only: the backend class and the GPU-side records that its parts share.
// gl_backend.cpp holds the frame's entry points, gl_programs.cpp the shader programs,
// gl_buffers.cpp the buffers, meshes and textures, gl_passes.cpp the passes and their targets,
// gl_scene_draw.cpp the drawing of the scene's renderers, lights and sprites, gl_skinning.cpp the
// vertices of skinned renderers.

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "runtime/render/environment.h"
#include "runtime/render/gl_shaders.h"
#include "runtime/render/gl_shadow_maps.h"
#include "runtime/render/light.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/reflection_probe.h"
#include "runtime/render/render_system.h"
#include "runtime/render/render_texture.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/static_batches.h"
#include "runtime/render/window.h"

namespace gloam::gl {


constexpr int kMaxLights = 8;
// Texture units: 0 the main texture, 1 a reflection probe, from 2 the shadow maps.
constexpr int kShadowUnit = 2;
struct SurfaceProgram {
  GLuint id = 0;
  GLint model, viewProjection, normalMatrix, color, mainTex, tiling, emission, ambient, cameraPosition, fog, fogColor, gloss,
      lightPosition, lightDirection, lightColor, reflection, reflectionStrength, lightShadow, shadowCount,
      shadowMatrix, shadowParams, shadowOrigin;
  // The shadow plan whose matrices this program holds.
  std::uint64_t shadowPlan = 0;
};
struct DepthProgram {
  GLuint id = 0;
  GLint model, viewProjection;
};

// The multisampled scene image, resolved into the camera's target after drawing.
struct MultisampledImage {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  GLenum format = 0;
};
struct PixelRect {
  int x, y, width, height;
};
struct Uniform {
  GLint location;
  GLenum type;
  std::string name;
};
struct QuadVertex {
  float position[3];
  float uv[2];
  float color[4];
};

// What one view of the scene needs: the camera's or a probe face's.
struct View {
  glm::mat4 view, projection;
  Vector3 position, right, up;
  float fieldOfView = 90;  // vertical, degrees
  int cullingMask = -1;
  bool withTransparent = true;
  bool shadows = false;
};
struct Lighting {
  int count = 0;
  float position[kMaxLights * 4];
  float direction[kMaxLights * 4];
  float color[kMaxLights * 4];
  int shadow[kMaxLights];
};

std::string versionHeader();
GLuint compile(GLenum stage, const std::string& source, std::string& error);
// Zero with the error set when either stage fails.
GLuint link(const std::string& vertex, const std::string& fragment, std::string& error);
float luminance(Color c);

class GlBackend : public RenderBackend, public GpuDevice {
 public:
  explicit GlBackend(RenderSystem& scene);
  ~GlBackend() override;

  // --- GpuDevice ------------------------------------------------------------------------------
  std::uint32_t contextId() const override { return context_; }
  void generateMips(RenderTexture& t) override;
  void readPixels(RenderTexture& t, std::vector<std::uint8_t>& out) override;
  void releaseTexture(unsigned name) override { glDeleteTextures(1, &name); }
  void releaseRenderTarget(unsigned framebuffer, unsigned depth) override;
  void releaseBuffers(unsigned vao, unsigned vbo, unsigned ibo) override;

  // --- RenderBackend --------------------------------------------------------------------------
  void beginFrame(RenderStats&) override;
  const char* deviceName() const override;
  void setCountingPixels(bool on) override { countingPixels_ = on; }
  void setDepthPrepass(bool on) override { depthPrepass_ = on; }
  void drawScene(const Camera& camera, RenderTexture& target, const EyeView* eye, RenderStats& stats) override;
  void drawDebugShapes(const Camera& camera, RenderTexture& target, const DebugDrawList& shapes,
                       RenderStats& stats) override;
  void blit(const Texture& source, RenderTexture& destination, const Material* material, RenderStats& stats) override;
  void blur(RenderTexture& source, RenderTexture& destination, float radius, RenderStats& stats) override;
  void distort(RenderTexture& source, RenderTexture& destination, const Vector4& viewport, const LensDistortion& lens,
               RenderStats& stats) override;
  void fill(RenderTexture& target, const Vector4& viewport, Color color, RenderStats& stats) override;
  void drawScreenInterface(RenderTexture& target, RenderStats& stats) override;
  void renderProbe(ReflectionProbe& probe, RenderStats& stats) override;
  void present(RenderTexture& screen) override;

 private:
  SurfaceProgram makeSurface(const std::string& defines);
  // The lit program of that kind (reflecting, shadowed) for that many lights (its loop unrolled
  // by the compiler, in place of one over eight that stops early), compiled
  // when first drawn with.
  SurfaceProgram& litProgram(bool reflect, bool shadows, int lights);

  // --- camera passes --------------------------------------------------------------------------
  static PixelRect rectOf(const Vector4& vp, const RenderTexture& target);

  // An eye sits beside the camera, looking the same way: the camera's view moved by the offset.
  static View cameraView(const Camera& camera, const PixelRect& rect, const EyeView* eye);

  // Draws the casters of each shadowing light into its map; the number of maps drawn.
  int renderShadowMaps(const Camera& camera, const View& view, const PixelRect& rect, RenderStats& stats);
  void drawCaster(const MeshRenderer& r, int slot, int cullingMask, RenderStats& stats);

  // Binds the multisampled image of the target's size and format; false when the samples (or
  // what the driver offers) make one pointless.
  bool bindMultisampled(const RenderTexture& target, int samples);
  void releaseMultisampled();

  // What the target shows already, into the bound multisampled image, for a camera drawing over it.
  void copyInto(RenderTexture& target);
  void resolveInto(RenderTexture& target, const PixelRect& r);

  // The quad vertices as a stream of lines or triangles through the quad program in use.
  void drawStreamed(GLenum mode, RenderStats& stats);

  // A content full-screen shader; a broken one is logged once and drawn as a plain copy.
  GLuint contentProgram(const Shader& shader);
  void applyProperties(GLuint program, const Material& material);
  void setUniform1i(GLuint program, const char* name, int value);

  // Blended: laid over what the target shows by the source's alpha.
  void drawFullScreen(bool blended = false);
  void blurPass(RenderTexture& source, RenderTexture& destination, float stepX, float stepY);

  // --- resources ------------------------------------------------------------------------------
  void bindTexture(int unit, const Texture& t);
  void upload(const Texture& t);
  void ensureTarget(RenderTexture& t);
  void bindTarget(RenderTexture& t);
  void ensureMesh(const Mesh& mesh);
  // The vertex array that draws the renderer: its mesh's, or for a skinned one its own, with the
  // frame's pose skinned into it once however many passes draw it.
  GLuint vertexArrayOf(const MeshRenderer& r, std::int64_t frame);
  void ensureSkinned(const SkinnedMeshRenderer& r);

  // --- the scene ------------------------------------------------------------------------------
  void drawWorld(const View& view, RenderStats& stats);
  void gatherVisible(const View& view, const glm::mat4& viewProjection);
  // The opaque renderers in view into the depth alone; the lit pass then shades only what shows.
  void drawDepthPrepass(const glm::mat4& viewProjection, RenderStats& stats);
  void chooseLights(const MeshRenderer& r, bool shadows, Lighting& out);

  // The ambient light plus what nearby emissive renderers give (a cheap stand-in for bounce light).
  Color ambientAt(const MeshRenderer& self, Vector3 point) const;
  const ReflectionProbe* probeFor(Vector3 point) const;
  // The number of lights its program computes for each pixel.
  int drawRenderer(const MeshRenderer& r, const View& view, const glm::mat4& viewProjection, RenderStats& stats);
  // The same, counting the pixels it shades while the backend counts them.
  void drawCounted(const MeshRenderer& r, const View& view, const glm::mat4& viewProjection, RenderStats& stats);
  void drawSprites(const View& view, const glm::mat4& viewProjection, RenderStats& stats);

  // Quads in runs of the same texture, one draw call a run.
  void drawQuads(const UiQuad* quads, std::size_t count, const glm::mat4& viewProjection, int cullingMask,
                 RenderStats& stats);
  void ensureQuadIndices(std::size_t quads);
  RenderSystem& scene_;
  std::uint32_t context_;
  std::string header_;
  SurfaceProgram unlit_;
  // By reflection and shadows (bit 0 and 1), then light count; an id of 0 is not compiled yet.
  SurfaceProgram lit_[4][kMaxLights + 1];
  DepthProgram depth_;
  // The surfaces' own vertex stage, so that the pre-pass leaves the very depths the lit pass meets.
  DepthProgram prepass_;
  bool depthPrepass_ = true;
  ShadowMaps shadows_;
  std::uint64_t shadowPlan_ = 0;
  MultisampledImage multisampled_;
  GLint maxSamples_ = 0;
  GLuint quadProgram_ = 0, copyProgram_ = 0, blurProgram_ = 0, lensProgram_ = 0, fillProgram_ = 0;
  // Counts the samples the scene's renderers shade while countingPixels_.
  GLuint pixelQuery_ = 0;
  bool countingPixels_ = false;
  GLuint emptyVao_ = 0, quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
  std::size_t quadIndexCapacity_ = 0;
  std::unordered_map<GLuint, std::vector<Uniform>> uniforms_;
  std::vector<QuadVertex> quadVertices_;
  std::vector<UiQuad> spriteQuads_;
  std::vector<std::pair<float, Light*>> lightScores_;
  std::vector<const MeshRenderer*> opaque_;
  std::vector<std::pair<float, MeshRenderer*>> transparent_;
  std::vector<const MeshRenderer*> emitters_;
  // Skinned vertices on their way to the GPU: grown to the largest mesh, then reused.
  std::vector<float> skinnedVertices_;
  std::unique_ptr<RenderTexture> blurTemp_;
  const ReflectionProbe* reflecting_ = nullptr;
  Lighting lighting_;
  Color ambient_, fogColor_;
  glm::vec4 fog_{0};
};

}  // namespace gloam::gl
