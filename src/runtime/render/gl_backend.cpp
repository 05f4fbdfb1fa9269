#include "runtime/render/gl_backend.h"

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
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/window.h"

namespace gloam {

namespace {

constexpr int kMaxLights = 8;
// Texture units: 0 the main texture, 1 a reflection probe, from 2 the shadow maps.
constexpr int kShadowUnit = 2;

std::uint32_t nextContextId() {
  static std::uint32_t id = 0;
  return ++id;
}

std::string versionHeader() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool es = version && std::string(version).find("OpenGL ES") != std::string::npos;
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Zero with the error set when either stage fails.
GLuint link(const std::string& vertex, const std::string& fragment, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

struct SurfaceProgram {
  GLuint id = 0;
  GLint model, viewProjection, normalMatrix, color, mainTex, emission, ambient, cameraPosition, fog, fogColor, gloss,
      lightCount, lightPosition, lightDirection, lightColor, reflection, reflectionStrength, lightShadow, shadowCount,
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

float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class GlBackend : public RenderBackend, public GpuDevice {
 public:
  explicit GlBackend(RenderSystem& scene) : scene_(scene), context_(nextContextId()) {
    header_ = versionHeader();
    surface_[0] = makeSurface("");
    surface_[1] = makeSurface("#define LIT\n");
    surface_[2] = makeSurface("#define LIT\n#define REFLECT\n");
    surface_[3] = makeSurface("#define LIT\n#define SHADOWS\n");
    surface_[4] = makeSurface("#define LIT\n#define REFLECT\n#define SHADOWS\n");
    std::string error;
    depth_.id = link(header_ + glsl::kDepthVertex, header_ + glsl::kDepthFragment, error);
    if (!depth_.id) throw std::runtime_error("built-in depth shader failed: " + error);
    depth_.model = glGetUniformLocation(depth_.id, "uModel");
    depth_.viewProjection = glGetUniformLocation(depth_.id, "uViewProjection");
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    quadProgram_ = link(header_ + glsl::kQuadVertex, header_ + glsl::kQuadFragment, error);
    copyProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kCopyFragment, error);
    blurProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kBlurFragment, error);
    lensProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kLensFragment, error);
    fillProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kFillFragment, error);
    if (!quadProgram_ || !copyProgram_ || !blurProgram_ || !lensProgram_ || !fillProgram_)
      throw std::runtime_error("built-in shader failed: " + error);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    quadVertices_.reserve(4096);
    lightScores_.reserve(64);
    transparent_.reserve(256);
    emitters_.reserve(64);
    blurTemp_ = std::make_unique<RenderTexture>(1, 1, 0, RenderTextureFormat::RGBA8, false, "BlurTemp");
    setCurrent(this);
  }

  ~GlBackend() override {
    blurTemp_.reset();
    for (const SurfaceProgram& p : surface_) glDeleteProgram(p.id);
    glDeleteProgram(depth_.id);
    releaseMultisampled();
    glDeleteProgram(quadProgram_);
    glDeleteProgram(copyProgram_);
    glDeleteProgram(blurProgram_);
    glDeleteProgram(lensProgram_);
    glDeleteProgram(fillProgram_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    if (GpuDevice::current() == this) setCurrent(nullptr);
  }

  // --- GpuDevice ------------------------------------------------------------------------------
  std::uint32_t contextId() const override { return context_; }
  void generateMips(RenderTexture& t) override {
    ensureTarget(t);
    glBindTexture(GL_TEXTURE_2D, t.gpu.name);
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  void readPixels(RenderTexture& t, std::vector<std::uint8_t>& out) override {
    ensureTarget(t);
    out.resize(static_cast<std::size_t>(t.width()) * t.height() * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  }
  void releaseTexture(unsigned name) override { glDeleteTextures(1, &name); }
  void releaseRenderTarget(unsigned framebuffer, unsigned depth) override {
    glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
  void releaseBuffers(unsigned vao, unsigned vbo, unsigned ibo) override {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }

  // --- RenderBackend --------------------------------------------------------------------------
  void beginFrame(RenderStats&) override {
    emitters_.clear();
    for (MeshRenderer* r : scene_.meshRenderers)
      if (luminance(r->emissiveLight) > 0) emitters_.push_back(r);
    Environment* env = scene_.environments.size() ? scene_.environments.items().front() : nullptr;
    ambient_ = env ? env->ambientLight * env->ambientIntensity : Color(0.2f, 0.2f, 0.2f, 1);
    fog_ = env ? glm::vec4(static_cast<float>(env->fogMode), env->fogDensity, env->fogStart, env->fogEnd) : glm::vec4(0);
    fogColor_ = env ? env->fogColor : Color::black();
  }

  void drawScene(const Camera& camera, RenderTexture& target, const EyeView* eye, RenderStats& stats) override {
    PixelRect rect = rectOf(eye ? eye->viewport : camera.viewport, target);
    View view = cameraView(camera, rect, eye);
    view.shadows = renderShadowMaps(camera, view, rect, stats) > 0;
    // A camera that keeps the depth of what is drawn already draws straight into the target.
    int samples = camera.clearFlags == CameraClear::Nothing ? 0 : scene_.quality().antiAliasing;
    bool multisampled = bindMultisampled(target, samples);
    if (!multisampled) bindTarget(target);
    if (multisampled && camera.clearFlags == CameraClear::DepthOnly) copyInto(target);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::Color) {
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    drawWorld(view, stats);
    if (multisampled) resolveInto(target, rect);
  }

  void drawDebugShapes(const Camera& camera, RenderTexture& target, const std::vector<DebugLine>& lines,
                       const std::vector<Vector3>& triangles, RenderStats& stats) override {
    if (lines.empty() && triangles.empty()) return;
    PixelRect rect = rectOf(camera.viewport, target);
    View view = cameraView(camera, rect, nullptr);
    bindTarget(target);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(quadProgram_);
    glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(glGetUniformLocation(quadProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(glGetUniformLocation(quadProgram_, "uTexture"), 0);
    glUniform1f(glGetUniformLocation(quadProgram_, "uCoverage"), 0.0f);
    bindTexture(0, *Texture::white());
    glBindVertexArray(quadVao_);
    quadVertices_.clear();
    for (const Vector3& corner : triangles) quadVertices_.push_back({{corner.x, corner.y, corner.z}, {0, 0}, {0.2f, 0.45f, 1, 0.35f}});
    drawStreamed(GL_TRIANGLES, stats);
    quadVertices_.clear();
    for (const DebugLine& line : lines) {
      const float green[4] = {0.1f, 1, 0.1f, 1}, yellow[4] = {1, 0.95f, 0.1f, 1};
      const float* c = line.trigger ? yellow : green;
      quadVertices_.push_back({{line.from.x, line.from.y, line.from.z}, {0, 0}, {c[0], c[1], c[2], c[3]}});
      quadVertices_.push_back({{line.to.x, line.to.y, line.to.z}, {0, 0}, {c[0], c[1], c[2], c[3]}});
    }
    drawStreamed(GL_LINES, stats);
  }

  void blit(const Texture& source, RenderTexture& destination, const Material* material, RenderStats& stats) override {
    ++stats.blits;
    GLuint program = copyProgram_;
    if (material && material->shader()->kind() == ShaderKind::FullScreen) program = contentProgram(*material->shader());
    bindTarget(destination);
    glViewport(0, 0, destination.width(), destination.height());
    glUseProgram(program);
    bindTexture(0, source);
    setUniform1i(program, "_MainTex", 0);
    GLint texel = glGetUniformLocation(program, "_MainTex_TexelSize");
    if (texel >= 0)
      glUniform4f(texel, 1.0f / source.width(), 1.0f / source.height(), static_cast<float>(source.width()),
                  static_cast<float>(source.height()));
    GLint time = glGetUniformLocation(program, "_Time");
    if (time >= 0) glUniform1f(time, static_cast<float>(scene_.world().clock().time));
    if (material && program != copyProgram_) applyProperties(program, *material);
    drawFullScreen();
  }

  void blur(RenderTexture& source, RenderTexture& destination, float radius, RenderStats& stats) override {
    stats.blits += 2;
    if (blurTemp_->width() != source.width() || blurTemp_->height() != source.height())
      blurTemp_->resize(source.width(), source.height());
    float aspect = static_cast<float>(source.width()) / source.height();
    blurPass(source, *blurTemp_, radius, 0);
    blurPass(*blurTemp_, destination, 0, radius * aspect);
  }

  void distort(RenderTexture& source, RenderTexture& destination, const Vector4& viewport, const LensDistortion& lens,
               RenderStats& stats) override {
    ++stats.blits;
    PixelRect rect = rectOf(viewport, destination);
    bindTarget(destination);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glUseProgram(lensProgram_);
    bindTexture(0, source);
    setUniform1i(lensProgram_, "_MainTex", 0);
    glUniform4f(glGetUniformLocation(lensProgram_, "uRect"), static_cast<float>(rect.x) / source.width(),
                static_cast<float>(rect.y) / source.height(), static_cast<float>(rect.width) / source.width(),
                static_cast<float>(rect.height) / source.height());
    glUniform2f(glGetUniformLocation(lensProgram_, "uLens"), lens.k1, lens.k2);
    glUniform1f(glGetUniformLocation(lensProgram_, "uAspect"), static_cast<float>(rect.width) / rect.height);
    drawFullScreen();
  }

  void fill(RenderTexture& target, const Vector4& viewport, Color color, RenderStats& stats) override {
    ++stats.blits;
    PixelRect rect = rectOf(viewport, target);
    bindTarget(target);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glUseProgram(fillProgram_);
    glUniform4f(glGetUniformLocation(fillProgram_, "uColor"), color.r, color.g, color.b, color.a);
    drawFullScreen(true);
  }

  void drawScreenInterface(RenderTexture& target, RenderStats& stats) override {
    if (scene_.screenQuads.empty()) return;
    bindTarget(target);
    glViewport(0, 0, target.width(), target.height());
    glDisable(GL_DEPTH_TEST);
    glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(target.width()), 0.0f, static_cast<float>(target.height()), -1.0f, 1.0f);
    drawQuads(scene_.screenQuads.data(), scene_.screenQuads.size(), ortho, -1, stats);
  }

  void renderProbe(ReflectionProbe& probe, RenderStats& stats) override {
    int size = std::clamp(probe.resolution, 8, 1024);
    if (!probe.cubeMap.validIn(context_)) {
      GLuint tex, fbo, depth;
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_CUBE_MAP, tex);
      for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
      glGenFramebuffers(1, &fbo);
      probe.cubeMap = {tex, context_};
      probe.cubeFramebuffer = fbo;
      probe.cubeDepth = depth;
    }
    static const Vector3 forwards[6] = {Vector3::right(), Vector3::left(), Vector3::up(),
                                        Vector3::down(), Vector3::forward(), Vector3::back()};
    static const Vector3 ups[6] = {Vector3::down(), Vector3::down(), Vector3::forward(),
                                   Vector3::back(), Vector3::down(), Vector3::down()};
    glBindFramebuffer(GL_FRAMEBUFFER, probe.cubeFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, probe.cubeDepth);
    glViewport(0, 0, size, size);
    Vector3 position = probe.object()->position();
    for (int face = 0; face < 6; ++face) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                             probe.cubeMap.name, 0);
      glClearColor(ambient_.r, ambient_.g, ambient_.b, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      Quaternion r = Quaternion::lookRotation(forwards[face], ups[face]);
      View view;
      view.view = glm::inverse(glm::translate(glm::mat4(1.0f), position.glm()) * glm::mat4_cast(r.glm()));
      view.projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.05f, 100.0f);
      view.position = position;
      view.right = r * Vector3::right();
      view.up = r * Vector3::up();
      view.withTransparent = false;
      reflecting_ = &probe;
      drawWorld(view, stats);
      reflecting_ = nullptr;
    }
  }

  void present(RenderTexture& screen) override {
    ensureTarget(screen);
    Window* window = scene_.window();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer.name);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, window->drawableWidth(), window->drawableHeight(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

 private:
  SurfaceProgram makeSurface(const std::string& defines) {
    std::string error;
    SurfaceProgram p;
    p.id = link(header_ + defines + glsl::kSurfaceVertex, header_ + defines + glsl::kSurfaceFragment, error);
    if (!p.id) throw std::runtime_error("built-in surface shader failed: " + error);
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.viewProjection = at("uViewProjection");
    p.normalMatrix = at("uNormalMatrix");
    p.color = at("uColor");
    p.mainTex = at("uMainTex");
    p.emission = at("uEmission");
    p.ambient = at("uAmbient");
    p.cameraPosition = at("uCameraPosition");
    p.fog = at("uFog");
    p.fogColor = at("uFogColor");
    p.gloss = at("uGloss");
    p.lightCount = at("uLightCount");
    p.lightPosition = at("uLightPosition");
    p.lightDirection = at("uLightDirection");
    p.lightColor = at("uLightColor");
    p.reflection = at("uReflection");
    p.reflectionStrength = at("uReflectionStrength");
    p.lightShadow = at("uLightShadow");
    p.shadowCount = at("uShadowCount");
    p.shadowMatrix = at("uShadowMatrix");
    p.shadowParams = at("uShadowParams");
    p.shadowOrigin = at("uShadowOrigin");
    glUseProgram(p.id);
    const char* maps[ShadowMaps::kSlots] = {"uShadowMap0", "uShadowMap1", "uShadowMap2"};
    for (int i = 0; i < ShadowMaps::kSlots; ++i)
      if (GLint m = at(maps[i]); m >= 0) glUniform1i(m, kShadowUnit + i);
    return p;
  }

  // --- camera passes --------------------------------------------------------------------------
  static PixelRect rectOf(const Vector4& vp, const RenderTexture& target) {
    return {static_cast<int>(vp.x * target.width()), static_cast<int>(vp.y * target.height()),
            std::max(1, static_cast<int>(vp.z * target.width() + 0.5f)), std::max(1, static_cast<int>(vp.w * target.height() + 0.5f))};
  }

  // An eye sits beside the camera, looking the same way: the camera's view moved by the offset.
  static View cameraView(const Camera& camera, const PixelRect& rect, const EyeView* eye) {
    const SceneObject& o = *camera.object();
    View view;
    view.position = eye ? o.position() + o.transformDirection(eye->offset) : o.position();
    view.view = eye ? glm::translate(glm::mat4(1.0f), -eye->offset.glm()) * camera.viewMatrix() : camera.viewMatrix();
    view.fieldOfView = eye ? eye->fieldOfView : camera.fieldOfView;
    view.projection = glm::perspectiveLH_NO(glm::radians(view.fieldOfView), static_cast<float>(rect.width) / rect.height,
                                            camera.nearClip, camera.farClip);
    view.right = o.right();
    view.up = o.up();
    view.cullingMask = camera.cullingMask;
    return view;
  }

  static glm::mat4 modelMatrix(const SceneObject& o) {
    return glm::translate(glm::mat4(1.0f), o.position().glm()) * glm::mat4_cast(o.rotation().glm()) *
           glm::scale(glm::mat4(1.0f), o.lossyScale().glm());
  }

  // Draws the casters of each shadowing light into its map; the number of maps drawn.
  int renderShadowMaps(const Camera& camera, const View& view, const PixelRect& rect, RenderStats& stats) {
    ShadowView sv{view.position, camera.object()->forward(), view.right, view.up, view.fieldOfView,
                  static_cast<float>(rect.width) / rect.height, camera.farClip};
    int count = shadows_.plan(scene_, sv);
    if (!count) return 0;
    ++shadowPlan_;
    glUseProgram(depth_.id);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The faces towards the light only, as in the scene: half the triangles of closed meshes, and
    // planes still cast from their front.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (int slot = 0; slot < count; ++slot) {
      shadows_.beginSlot(slot);
      glUniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE, glm::value_ptr(shadows_.lightViewProjection(slot)));
      for (const MeshRenderer* r : scene_.meshRenderers) drawCaster(*r, slot, view.cullingMask, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return count;
  }

  void drawCaster(const MeshRenderer& r, int slot, int cullingMask, RenderStats& stats) {
    const SceneObject& o = *r.object();
    if (!r.castShadows || !r.mesh() || !(cullingMask & (1 << o.layer)) || r.drawnMaterial().blended()) return;
    const Mesh& mesh = *r.mesh();
    glm::mat4 model = modelMatrix(o);
    const MeshData& d = mesh.data();
    Vector3 scale = o.lossyScale();
    float radius = (d.boundsMax - d.boundsMin).magnitude() * 0.5f *
                   std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    glm::vec3 center(model * glm::vec4(((d.boundsMin + d.boundsMax) * 0.5f).glm(), 1.0f));
    if (!shadows_.reaches(slot, {center.x, center.y, center.z}, radius)) return;
    ensureMesh(mesh);
    glUniformMatrix4fv(depth_.model, 1, GL_FALSE, glm::value_ptr(model));
    glBindVertexArray(mesh.vertexArray.name);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.shadowDrawCalls;
  }

  // Binds the multisampled image of the target's size and format; false when the samples (or
  // what the driver offers) make one pointless.
  bool bindMultisampled(const RenderTexture& target, int samples) {
    samples = std::min(samples, maxSamples_);
    if (samples < 2) return false;
    GLenum format = target.format() == RenderTextureFormat::RGBA16F ? GL_RGBA16F : GL_RGBA8;
    MultisampledImage& m = multisampled_;
    if (m.width != target.width() || m.height != target.height() || m.samples != samples || m.format != format) {
      releaseMultisampled();
      glGenFramebuffers(1, &m.framebuffer);
      glGenRenderbuffers(1, &m.color);
      glGenRenderbuffers(1, &m.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, m.color);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, target.width(), target.height());
      glBindRenderbuffer(GL_RENDERBUFFER, m.depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, target.width(), target.height());
      glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.color);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.depth);
      m = {m.framebuffer, m.color, m.depth, target.width(), target.height(), samples, format};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    return true;
  }

  void releaseMultisampled() {
    MultisampledImage& m = multisampled_;
    if (!m.framebuffer) return;
    glDeleteFramebuffers(1, &m.framebuffer);
    glDeleteRenderbuffers(1, &m.color);
    glDeleteRenderbuffers(1, &m.depth);
    m = {};
  }

  // What the target shows already, into the bound multisampled image, for a camera drawing over it.
  void copyInto(RenderTexture& target) {
    glViewport(0, 0, target.width(), target.height());
    glUseProgram(copyProgram_);
    bindTexture(0, target);
    setUniform1i(copyProgram_, "_MainTex", 0);
    drawFullScreen();
  }

  void resolveInto(RenderTexture& target, const PixelRect& r) {
    ensureTarget(target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer.name);
    // The depth too, so that a later camera drawing without clearing still meets this one's.
    GLbitfield buffers = GL_COLOR_BUFFER_BIT | (target.depthBits() > 0 ? GL_DEPTH_BUFFER_BIT : 0);
    glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height, buffers, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.name);
  }

  // The quad vertices as a stream of lines or triangles through the quad program in use.
  void drawStreamed(GLenum mode, RenderStats& stats) {
    if (quadVertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)), quadVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(quadVertices_.size()));
    ++stats.drawCalls;
  }

  // A content full-screen shader; a broken one is logged once and drawn as a plain copy.
  GLuint contentProgram(const Shader& shader) {
    if (shader.program.validIn(context_)) return shader.program.name;
    std::string error;
    GLuint p = link(header_ + glsl::kFullScreenVertex, header_ + "in vec2 uv;\nout vec4 fragColor;\n" + shader.fragmentSource(), error);
    if (!p) {
      Log::write("Shader " + shader.name() + " does not compile: " + error);
      p = copyProgram_;
    } else {
      GLint count = 0;
      glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
      std::vector<Uniform>& list = uniforms_[p];
      for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLint size;
        GLenum type;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        list.push_back({glGetUniformLocation(p, name), type, name});
      }
    }
    shader.program = {p, context_};
    return p;
  }

  void applyProperties(GLuint program, const Material& material) {
    auto found = uniforms_.find(program);
    if (found == uniforms_.end()) return;
    int unit = 1;
    for (const Material::Property& prop : material.properties()) {
      for (const Uniform& u : found->second) {
        if (u.name != prop.name || u.name == "_MainTex") continue;
        const Vector4& v = prop.value;
        switch (u.type) {
          case GL_FLOAT: glUniform1f(u.location, v.x); break;
          case GL_INT:
          case GL_BOOL: glUniform1i(u.location, static_cast<int>(v.x)); break;
          case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
          case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
          case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
          case GL_SAMPLER_2D:
            bindTexture(unit, prop.texture ? *prop.texture : *Texture::white());
            glUniform1i(u.location, unit++);
            break;
          default: break;
        }
      }
    }
  }

  void setUniform1i(GLuint program, const char* name, int value) {
    GLint at = glGetUniformLocation(program, name);
    if (at >= 0) glUniform1i(at, value);
  }

  // Blended: laid over what the target shows by the source's alpha.
  void drawFullScreen(bool blended = false) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void blurPass(RenderTexture& source, RenderTexture& destination, float stepX, float stepY) {
    bindTarget(destination);
    glViewport(0, 0, destination.width(), destination.height());
    glUseProgram(blurProgram_);
    bindTexture(0, source);
    setUniform1i(blurProgram_, "_MainTex", 0);
    glUniform2f(glGetUniformLocation(blurProgram_, "uStep"), stepX, stepY);
    drawFullScreen();
  }

  // --- resources ------------------------------------------------------------------------------
  void bindTexture(int unit, const Texture& t) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (t.isRenderTexture()) {
      ensureTarget(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(t)));
    } else if (!t.gpu.validIn(context_)) {
      upload(t);
    }
    glBindTexture(GL_TEXTURE_2D, t.gpu.name);
  }

  void upload(const Texture& t) {
    GLuint name;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Pixels are kept top row first; OpenGL wants the bottom row first.
    std::vector<std::uint8_t> flipped(t.pixels().size());
    std::size_t row = static_cast<std::size_t>(t.width()) * 4;
    for (int y = 0; y < t.height(); ++y)
      std::copy_n(&t.pixels()[static_cast<std::size_t>(t.height() - 1 - y) * row], row, &flipped[static_cast<std::size_t>(y) * row]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    t.gpu = {name, context_};
  }

  void ensureTarget(RenderTexture& t) {
    if (t.framebuffer.validIn(context_) && t.gpuWidth == t.width() && t.gpuHeight == t.height()) return;
    if (t.framebuffer.validIn(context_)) {
      releaseRenderTarget(t.framebuffer.name, t.depthBuffer);
      releaseTexture(t.gpu.name);
    }
    GLuint tex, fbo, depth = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    bool half = t.format() == RenderTextureFormat::RGBA16F;
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.useMipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (t.useMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (t.depthBits() > 0) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    t.gpu = {tex, context_};
    t.framebuffer = {fbo, context_};
    t.depthBuffer = depth;
    t.gpuWidth = t.width();
    t.gpuHeight = t.height();
  }

  void bindTarget(RenderTexture& t) {
    ensureTarget(t);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.name);
  }

  void ensureMesh(const Mesh& mesh) {
    if (mesh.vertexArray.validIn(context_)) return;
    const MeshData& d = mesh.data();
    std::vector<float> interleaved;
    interleaved.reserve(d.positions.size() * 8);
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
      const Vector3 &p = d.positions[i], &n = d.normals[i];
      const Vector2& uv = d.uvs[i];
      interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GLuint vao, vbo, ibo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)), d.indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    mesh.vertexArray = {vao, context_};
    mesh.vertexBuffer = vbo;
    mesh.indexBuffer = ibo;
  }

  // --- the scene ------------------------------------------------------------------------------
  void drawWorld(const View& view, RenderStats& stats) {
    glm::mat4 viewProjection = view.projection * view.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Fronts wind clockwise in the left-handed world.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (view.shadows) shadows_.bindTextures(kShadowUnit);
    transparent_.clear();
    for (MeshRenderer* r : scene_.meshRenderers) {
      if (!(view.cullingMask & (1 << r->object()->layer)) || !r->mesh()) continue;
      if (r->drawnMaterial().blended()) {
        if (view.withTransparent)
          transparent_.push_back({(r->object()->position() - view.position).sqrMagnitude(), r});
        continue;
      }
      drawRenderer(*r, view, viewProjection, stats);
    }
    if (!view.withTransparent) return;
    std::sort(transparent_.begin(), transparent_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& [distance, r] : transparent_) drawRenderer(*r, view, viewProjection, stats);
    drawSprites(view, viewProjection, stats);
    glDepthMask(GL_TRUE);
  }

  void chooseLights(Vector3 point, bool shadows, Lighting& out) {
    lightScores_.clear();
    for (Light* l : scene_.lights) {
      float reach = l->reachAt(point) * luminance(l->color);
      if (reach > 0) lightScores_.push_back({reach, l});
    }
    int limit = std::min<int>(scene_.quality().pixelLights, kMaxLights);
    auto middle = lightScores_.begin() + std::min<std::ptrdiff_t>(limit, static_cast<std::ptrdiff_t>(lightScores_.size()));
    std::partial_sort(lightScores_.begin(), middle, lightScores_.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    out.count = static_cast<int>(middle - lightScores_.begin());
    for (int i = 0; i < out.count; ++i) {
      const Light& l = *lightScores_[static_cast<std::size_t>(i)].second;
      Vector3 p = l.object()->position(), d = l.object()->forward();
      float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
      float* pos = &out.position[i * 4];
      float* dir = &out.direction[i * 4];
      float* col = &out.color[i * 4];
      pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = type;
      dir[0] = d.x, dir[1] = d.y, dir[2] = d.z, dir[3] = std::cos(l.spotAngle * 0.5f * kDegToRad);
      col[0] = l.color.r * l.intensity, col[1] = l.color.g * l.intensity, col[2] = l.color.b * l.intensity, col[3] = l.range;
      out.shadow[i] = shadows ? shadows_.slotOf(&l) : -1;
    }
  }

  // The ambient light plus what nearby emissive renderers give (a cheap stand-in for bounce light).
  Color ambientAt(const MeshRenderer& self, Vector3 point) const {
    Color c = ambient_;
    for (const MeshRenderer* e : emitters_) {
      if (e == &self) continue;
      float t = Vector3::distance(point, e->object()->position()) / std::max(e->emissiveRange, 1e-4f);
      if (t >= 1) continue;
      c = c + e->emissiveLight * ((1 - t) * (1 - t));
    }
    return c;
  }

  const ReflectionProbe* probeFor(Vector3 point) const {
    for (const ReflectionProbe* p : scene_.probes)
      if (p != reflecting_ && p->cubeMap.validIn(context_) && p->contains(point)) return p;
    return nullptr;
  }

  void drawRenderer(const MeshRenderer& r, const View& view, const glm::mat4& viewProjection, RenderStats& stats) {
    const Mesh& mesh = *r.mesh();
    const Material& m = r.drawnMaterial();
    const SceneObject& o = *r.object();
    ensureMesh(mesh);
    bool lit = m.shader()->kind() == ShaderKind::Lit;
    float gloss = m.getFloat("_Glossiness");
    const ReflectionProbe* probe = lit && gloss > 0 ? probeFor(o.position()) : nullptr;
    bool shadowed = lit && view.shadows && r.receiveShadows;
    SurfaceProgram& p = surface_[!lit ? 0 : (probe ? 2 : 1) + (shadowed ? 2 : 0)];
    glUseProgram(p.id);
    if (shadowed && p.shadowPlan != shadowPlan_) {
      shadows_.setUniforms(p.shadowCount, p.shadowMatrix, p.shadowParams, p.shadowOrigin);
      p.shadowPlan = shadowPlan_;
    }
    glm::mat4 model = modelMatrix(o);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    Color color = m.color();
    glUniform4f(p.color, color.r, color.g, color.b, color.a);
    const std::shared_ptr<Texture>& tex = m.mainTexture();
    bindTexture(0, tex ? *tex : *Texture::white());
    glUniform1i(p.mainTex, 0);
    if (lit) {
      Color e = m.getColor("_EmissionColor");
      glUniform3f(p.emission, e.r, e.g, e.b);
      Color a = ambientAt(r, o.position());
      glUniform3f(p.ambient, a.r, a.g, a.b);
      glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
      glUniform4fv(p.fog, 1, glm::value_ptr(fog_));
      glUniform3f(p.fogColor, fogColor_.r, fogColor_.g, fogColor_.b);
      glUniform1f(p.gloss, gloss);
      chooseLights(o.position(), shadowed, lighting_);
      glUniform1i(p.lightCount, lighting_.count);
      if (lighting_.count) {
        if (shadowed) glUniform1iv(p.lightShadow, lighting_.count, lighting_.shadow);
        glUniform4fv(p.lightPosition, lighting_.count, lighting_.position);
        glUniform4fv(p.lightDirection, lighting_.count, lighting_.direction);
        glUniform4fv(p.lightColor, lighting_.count, lighting_.color);
      }
      if (probe) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, probe->cubeMap.name);
        glUniform1i(p.reflection, 1);
        glUniform1f(p.reflectionStrength, probe->intensity);
      }
    }
    glBindVertexArray(mesh.vertexArray.name);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.data().indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += mesh.triangleCount();
  }

  void drawSprites(const View& view, const glm::mat4& viewProjection, RenderStats& stats) {
    spriteQuads_.clear();
    for (SpriteRenderer* s : scene_.sprites) {
      if (!(view.cullingMask & (1 << s->object()->layer))) continue;
      const SceneObject& o = *s->object();
      Vector3 scale = o.lossyScale();
      Vector3 right = (s->facesCamera ? view.right : o.right()) * (s->size.x * scale.x * 0.5f);
      Vector3 up = (s->facesCamera ? view.up : o.up()) * (s->size.y * scale.y * 0.5f);
      Vector3 c = o.position();
      UiQuad q;
      q.corners[0] = c - right - up;
      q.corners[1] = c - right + up;
      q.corners[2] = c + right + up;
      q.corners[3] = c + right - up;
      q.color = s->color;
      q.texture = s->texture.get();
      q.layer = o.layer;
      spriteQuads_.push_back(q);
    }
    glDisable(GL_CULL_FACE);
    if (!spriteQuads_.empty()) drawQuads(spriteQuads_.data(), spriteQuads_.size(), viewProjection, view.cullingMask, stats);
    if (!scene_.worldQuads.empty())
      drawQuads(scene_.worldQuads.data(), scene_.worldQuads.size(), viewProjection, view.cullingMask, stats);
  }

  // Quads in runs of the same texture, one draw call a run.
  void drawQuads(const UiQuad* quads, std::size_t count, const glm::mat4& viewProjection, int cullingMask, RenderStats& stats) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(glGetUniformLocation(quadProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(glGetUniformLocation(quadProgram_, "uTexture"), 0);
    GLint coverage = glGetUniformLocation(quadProgram_, "uCoverage");
    glBindVertexArray(quadVao_);
    std::size_t i = 0;
    while (i < count) {
      const Texture* texture = quads[i].texture;
      bool cov = quads[i].coverage;
      quadVertices_.clear();
      for (; i < count && quads[i].texture == texture && quads[i].coverage == cov; ++i) {
        const UiQuad& q = quads[i];
        if (cullingMask != -1 && !(cullingMask & (1 << q.layer))) continue;
        const float u[4] = {q.uvMin.x, q.uvMin.x, q.uvMax.x, q.uvMax.x};
        const float v[4] = {q.uvMin.y, q.uvMax.y, q.uvMax.y, q.uvMin.y};
        for (int k = 0; k < 4; ++k)
          quadVertices_.push_back({{q.corners[k].x, q.corners[k].y, q.corners[k].z}, {u[k], v[k]}, {q.color.r, q.color.g, q.color.b, q.color.a}});
      }
      if (quadVertices_.empty()) continue;
      ensureQuadIndices(quadVertices_.size() / 4);
      bindTexture(0, texture ? *texture : *Texture::white());
      glUniform1f(coverage, cov ? 1.0f : 0.0f);
      glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)), quadVertices_.data(),
                   GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadVertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
      stats.triangles += static_cast<std::int64_t>(quadVertices_.size() / 2);
    }
  }

  void ensureQuadIndices(std::size_t quads) {
    if (quads <= quadIndexCapacity_) return;
    quadIndexCapacity_ = std::max<std::size_t>(quads, quadIndexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(quadIndexCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadIndexCapacity_; ++q)
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }

  RenderSystem& scene_;
  std::uint32_t context_;
  std::string header_;
  // Unlit, lit, lit with reflection, and the two lit ones with shadows.
  SurfaceProgram surface_[5];
  DepthProgram depth_;
  ShadowMaps shadows_;
  std::uint64_t shadowPlan_ = 0;
  MultisampledImage multisampled_;
  GLint maxSamples_ = 0;
  GLuint quadProgram_ = 0, copyProgram_ = 0, blurProgram_ = 0, lensProgram_ = 0, fillProgram_ = 0;
  GLuint emptyVao_ = 0, quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
  std::size_t quadIndexCapacity_ = 0;
  std::unordered_map<GLuint, std::vector<Uniform>> uniforms_;
  std::vector<QuadVertex> quadVertices_;
  std::vector<UiQuad> spriteQuads_;
  std::vector<std::pair<float, Light*>> lightScores_;
  std::vector<std::pair<float, MeshRenderer*>> transparent_;
  std::vector<const MeshRenderer*> emitters_;
  std::unique_ptr<RenderTexture> blurTemp_;
  const ReflectionProbe* reflecting_ = nullptr;
  Lighting lighting_;
  Color ambient_, fogColor_;
  glm::vec4 fog_{0};
};

}  // namespace

std::unique_ptr<RenderBackend> makeGlBackend(RenderSystem& scene) { return std::make_unique<GlBackend>(scene); }

}  // namespace gloam
