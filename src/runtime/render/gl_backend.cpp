/*
 * Draws the frame with OpenGL: camera views, probes, debug shapes, full-screen passes, the screen
 * interface and the final copy to the window. The constructor builds the programs and buffers that
 * the passes share. beginFrame must run before scenes and probes are drawn, because it gathers the
 * frame's emitters, ambient light and fog. Each pass then binds its own target and sets its own
 * viewport, relying on nothing the pass before it left bound. Scenes and probes both go through
 * drawWorld, and present comes last.
 */
#include "runtime/render/gl_backend.h"

#include "runtime/render/gl_backend_impl.h"

namespace gloam::gl {

namespace {

// Counts from 1, so 0 is not handed out to the first backends. The id is stored beside GPU names,
// which lets names made under an earlier backend be told from this one's.
std::uint32_t nextContextId() {
  static std::uint32_t id = 0;
  return ++id;
}

}  // namespace

// Needs a current OpenGL context, and throws when a built-in shader does not link. The version
// header comes first because the programs linked here are prefixed with it.
GlBackend::GlBackend(RenderSystem& scene) : scene_(scene), context_(nextContextId()) {
  header_ = versionHeader();
  unlit_ = makeSurface("");
  std::string error;
  depth_.id = link(header_ + glsl::kDepthVertex, header_ + glsl::kDepthFragment, error);
  if (!depth_.id) throw std::runtime_error("built-in depth shader failed: " + error);
  depth_.model = glGetUniformLocation(depth_.id, "uModel");
  depth_.viewProjection = glGetUniformLocation(depth_.id, "uViewProjection");
  // Pairs the surface vertex shader with the depth fragment shader, so that the pre-pass places
  // its vertices with the same code as the surface pass and the depths can agree.
  prepass_.id = link(header_ + glsl::kSurfaceVertex, header_ + glsl::kDepthFragment, error);
  if (!prepass_.id) throw std::runtime_error("built-in depth pre-pass shader failed: " + error);
  prepass_.model = glGetUniformLocation(prepass_.id, "uModel");
  prepass_.viewProjection = glGetUniformLocation(prepass_.id, "uViewProjection");
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  quadProgram_ = link(header_ + glsl::kQuadVertex, header_ + glsl::kQuadFragment, error);
  copyProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kCopyFragment, error);
  blurProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kBlurFragment, error);
  lensProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kLensFragment, error);
  fillProgram_ = link(header_ + glsl::kFullScreenVertex, header_ + glsl::kFillFragment, error);
  if (!quadProgram_ || !copyProgram_ || !blurProgram_ || !lensProgram_ || !fillProgram_)
    throw std::runtime_error("built-in shader failed: " + error);
  glGenQueries(1, &pixelQuery_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // The vertex array records the index buffer binding, so this has to happen while quadVao_ is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glEnableVertexAttribArray(0);
  // The offsets follow QuadVertex: three floats of position at 0, two of texture coordinates at 12
  // and four of colour at 20. A change to that struct has to be repeated here.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(20));
  glBindVertexArray(0);
  quadVertices_.reserve(4096);
  lightScores_.reserve(64);
  opaque_.reserve(1024);
  transparent_.reserve(256);
  emitters_.reserve(64);
  // Only a placeholder size; blur resizes it to match its source.
  blurTemp_ = std::make_unique<RenderTexture>(1, 1, 0, RenderTextureFormat::RGBA8, false, "BlurTemp");
  // Comes last, so a constructor that throws never leaves a half-built backend as the current
  // device.
  setCurrent(this);
}

// Needs the same context still current. The blur texture goes first, while this backend is still
// the current device. Deleting a program named 0 is ignored by OpenGL, so slots that were never
// built need no check.
GlBackend::~GlBackend() {
  blurTemp_.reset();
  glDeleteProgram(unlit_.id);
  for (const auto& kind : lit_)
    for (const SurfaceProgram& p : kind) glDeleteProgram(p.id);
  glDeleteProgram(depth_.id);
  glDeleteProgram(prepass_.id);
  releaseMultisampled();
  glDeleteProgram(quadProgram_);
  glDeleteProgram(copyProgram_);
  glDeleteProgram(blurProgram_);
  glDeleteProgram(lensProgram_);
  glDeleteProgram(fillProgram_);
  glDeleteQueries(1, &pixelQuery_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &quadIbo_);
  // A newer backend may already have taken over, and it must stay current.
  if (GpuDevice::current() == this) setCurrent(nullptr);
}

void GlBackend::generateMips(RenderTexture& t) {
  ensureTarget(t);
  glBindTexture(GL_TEXTURE_2D, t.gpu.name);
  glGenerateMipmap(GL_TEXTURE_2D);
}

// Gives four bytes a pixel, rows from the bottom up and without padding: 640 by 480 fills
// 1,228,800 bytes. The widening cast comes before the multiplications so that they are not done in
// int. The call waits for the GPU to finish drawing the target.
void GlBackend::readPixels(RenderTexture& t, std::vector<std::uint8_t>& out) {
  ensureTarget(t);
  out.resize(static_cast<std::size_t>(t.width()) * t.height() * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

void GlBackend::releaseRenderTarget(unsigned framebuffer, unsigned depth) {
  glDeleteFramebuffers(1, &framebuffer);
  // Zero means the target had no depth buffer.
  if (depth) glDeleteRenderbuffers(1, &depth);
}

void GlBackend::releaseBuffers(unsigned vao, unsigned vbo, unsigned ibo) {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

const char* GlBackend::deviceName() const {
  // The string is null when no context is current.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

void GlBackend::beginFrame(RenderStats&) {
  emitters_.clear();
  for (MeshRenderer* r : scene_.meshRenderers)
    if (luminance(r->emissiveLight) > 0) emitters_.push_back(r);
  // Only the first enabled environment counts. Without one, the ambient colour equals
  // Environment's own default, and the zero fog vector reads as FogMode::Off, whose value is 0.
  Environment* env = scene_.environments.size() ? scene_.environments.items().front() : nullptr;
  ambient_ = env ? env->ambientLight * env->ambientIntensity : Color(0.2f, 0.2f, 0.2f, 1);
  fog_ = env ? glm::vec4(static_cast<float>(env->fogMode), env->fogDensity, env->fogStart, env->fogEnd) : glm::vec4(0);
  fogColor_ = env ? env->fogColor : Color::black();
}

void GlBackend::drawScene(const Camera& camera, RenderTexture& target, const EyeView* eye, RenderStats& stats) {
  PixelRect rect = rectOf(eye ? eye->viewport : camera.viewport, target);
  View view = cameraView(camera, rect, eye);
  // Done before the target is bound and the viewport set, so whatever the shadow pass binds is
  // replaced below.
  view.shadows = renderShadowMaps(camera, view, rect, stats) > 0;
  // A camera that keeps the depth of what is drawn already draws straight into the target.
  int samples = camera.clearFlags == CameraClear::Nothing ? 0 : scene_.quality().antiAliasing;
  bool multisampled = bindMultisampled(target, samples);
  if (!multisampled) bindTarget(target);
  // The resolve at the end overwrites the target's rectangle, so what earlier cameras drew there
  // is first copied into the multisampled buffer. Without this, a DepthOnly camera would lose the
  // image beneath it.
  if (multisampled && camera.clearFlags == CameraClear::DepthOnly) copyInto(target);
  glViewport(rect.x, rect.y, rect.width, rect.height);
  // glClear ignores the viewport but obeys the scissor. Without it, one camera or eye would wipe
  // the rest of a shared target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.width, rect.height);
  // A depth clear does nothing while depth writes are off, as an earlier pass may have left them.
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

// Draws straight into the target with no depth test, so it belongs after drawScene, whose resolve
// would otherwise cover it. Triangles go first and lines second, which keeps the lines visible on
// top. Both batches share quadVertices_, so the first must be drawn before the vector is cleared
// for the second.
void GlBackend::drawDebugShapes(const Camera& camera, RenderTexture& target, const DebugDrawList& shapes,
                                RenderStats& stats) {
  if (shapes.empty()) return;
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
  auto vertex = [](Vector3 p, Color c) { return QuadVertex{{p.x, p.y, p.z}, {0, 0}, {c.r, c.g, c.b, c.a}}; };
  quadVertices_.clear();
  for (const DebugDrawList::Triangle& t : shapes.triangles)
    for (Vector3 corner : {t.a, t.b, t.c}) quadVertices_.push_back(vertex(corner, t.color));
  drawStreamed(GL_TRIANGLES, stats);
  quadVertices_.clear();
  for (const DebugDrawList::Line& line : shapes.lines) {
    quadVertices_.push_back(vertex(line.from, line.color));
    quadVertices_.push_back(vertex(line.to, line.color));
  }
  drawStreamed(GL_LINES, stats);
}

// Copies the source over the whole destination, through the material's shader only if that is a
// FullScreen one; with any other material this is a plain copy and its properties are ignored.
// Source and destination must be different textures, since OpenGL leaves reading the texture being
// drawn into undefined.
void GlBackend::blit(const Texture& source, RenderTexture& destination, const Material* material, RenderStats& stats) {
  ++stats.blits;
  GLuint program = copyProgram_;
  if (material && material->shader()->kind() == ShaderKind::FullScreen) program = contentProgram(*material->shader());
  bindTarget(destination);
  glViewport(0, 0, destination.width(), destination.height());
  glUseProgram(program);
  bindTexture(0, source);
  setUniform1i(program, "_MainTex", 0);
  GLint texel = glGetUniformLocation(program, "_MainTex_TexelSize");
  // The location is -1 when the shader does not use the uniform. A source of 200 by 100 gives
  // 0.005, 0.01, 200, 100.
  if (texel >= 0)
    glUniform4f(texel, 1.0f / source.width(), 1.0f / source.height(), static_cast<float>(source.width()),
                static_cast<float>(source.height()));
  GLint time = glGetUniformLocation(program, "_Time");
  if (time >= 0) glUniform1f(time, static_cast<float>(scene_.world().clock().time));
  if (material && program != copyProgram_) applyProperties(program, *material);
  drawFullScreen();
}

// Blurs across into blurTemp_, then down into the destination. The radius is a fraction of the
// width, so the second pass multiplies it by the aspect to reach equally far in pixels: at 1920 by
// 1080 a radius of 0.01 is 19.2 pixels across, and 0.01778 of the height is again 19.2.
void GlBackend::blur(RenderTexture& source, RenderTexture& destination, float radius, RenderStats& stats) {
  stats.blits += 2;
  if (blurTemp_->width() != source.width() || blurTemp_->height() != source.height())
    blurTemp_->resize(source.width(), source.height());
  float aspect = static_cast<float>(source.width()) / source.height();
  blurPass(source, *blurTemp_, radius, 0);
  blurPass(*blurTemp_, destination, 0, radius * aspect);
}

void GlBackend::distort(RenderTexture& source, RenderTexture& destination, const Vector4& viewport,
                        const LensDistortion& lens, RenderStats& stats) {
  ++stats.blits;
  PixelRect rect = rectOf(viewport, destination);
  bindTarget(destination);
  glViewport(rect.x, rect.y, rect.width, rect.height);
  glUseProgram(lensProgram_);
  bindTexture(0, source);
  setUniform1i(lensProgram_, "_MainTex", 0);
  // The rectangle is measured in destination pixels but divided by the source's size, so both are
  // taken to share one layout. The right half of 2000 by 1000 gives 0.5, 0, 0.5, 1 and an aspect
  // of 1.
  glUniform4f(glGetUniformLocation(lensProgram_, "uRect"), static_cast<float>(rect.x) / source.width(),
              static_cast<float>(rect.y) / source.height(), static_cast<float>(rect.width) / source.width(),
              static_cast<float>(rect.height) / source.height());
  glUniform2f(glGetUniformLocation(lensProgram_, "uLens"), lens.k1, lens.k2);
  glUniform1f(glGetUniformLocation(lensProgram_, "uAspect"), static_cast<float>(rect.width) / rect.height);
  drawFullScreen();
}

void GlBackend::fill(RenderTexture& target, const Vector4& viewport, Color color, RenderStats& stats) {
  ++stats.blits;
  PixelRect rect = rectOf(viewport, target);
  bindTarget(target);
  // The viewport alone confines the full-screen shape to the rectangle.
  glViewport(rect.x, rect.y, rect.width, rect.height);
  glUseProgram(fillProgram_);
  glUniform4f(glGetUniformLocation(fillProgram_, "uColor"), color.r, color.g, color.b, color.a);
  drawFullScreen(true);
}

void GlBackend::drawScreenInterface(RenderTexture& target, RenderStats& stats) {
  if (scene_.screenQuads.empty()) return;
  bindTarget(target);
  glViewport(0, 0, target.width(), target.height());
  glDisable(GL_DEPTH_TEST);
  // One unit is one pixel, with the origin at the bottom left.
  glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(target.width()), 0.0f, static_cast<float>(target.height()), -1.0f, 1.0f);
  drawQuads(scene_.screenQuads.data(), scene_.screenQuads.size(), ortho, -1, stats);
}

void GlBackend::renderProbe(ReflectionProbe& probe, RenderStats& stats) {
  int size = std::clamp(probe.resolution, 8, 1024);
  // The cube map and its buffers are made once and kept on the probe, until their context id no
  // longer matches this backend's.
  if (!probe.cubeMap.validIn(context_)) {
    GLuint tex, fbo, depth;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_CUBE_MAP, tex);
    for (int face = 0; face < 6; ++face)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is only one mip level, and the default minifying filter expects a full chain, so
    // without this the cube map would be incomplete and could not be sampled.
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
  // Cube map rows run downwards, so the four side faces are drawn with down as their up. The up
  // and down faces need a horizontal vector instead, as one parallel to the view would leave the
  // roll undefined.
  static const Vector3 ups[6] = {Vector3::down(), Vector3::down(), Vector3::forward(),
                                 Vector3::back(), Vector3::down(), Vector3::down()};
  // Bound once for all six faces, so drawWorld must leave the framebuffer and viewport as it found
  // them.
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
    // Six square views of 90 degrees meet exactly at their edges. Anything beyond 100 units is
    // missing from the reflection.
    view.projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.05f, 100.0f);
    view.position = position;
    view.right = r * Vector3::right();
    view.up = r * Vector3::up();
    view.withTransparent = false;
    // Set only around the draw: it marks the probe whose cube map is being written, which must not
    // be sampled at the same time.
    reflecting_ = &probe;
    drawWorld(view, stats);
    reflecting_ = nullptr;
  }
}

// Needs a window. Framebuffer 0 is the window's own; the linear filter stretches the image when
// the drawable size differs from the screen target's.
void GlBackend::present(RenderTexture& screen) {
  ensureTarget(screen);
  Window* window = scene_.window();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer.name);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, window->drawableWidth(), window->drawableHeight(),
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gloam::gl

namespace gloam {

// The caller must have made an OpenGL context current, because the constructor issues OpenGL calls
// at once.
std::unique_ptr<RenderBackend> makeGlBackend(RenderSystem& scene) { return std::make_unique<gl::GlBackend>(scene); }

}  // namespace gloam
