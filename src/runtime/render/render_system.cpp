/*
 * Runs each frame and keeps the lists it draws from. Components add themselves to the rosters when
 * enabled and leave when disabled; beginFrame() takes in window events and size, and render() then
 * redraws requested probes, draws the cameras by depth into the screen image or their own
 * textures, adds the interface and presents. All drawing goes through the backend, so the same
 * path runs with or without a window. The end of the file registers the components' fields and
 * enums for content.
 */
#include "runtime/render/render_system.h"

#include <stb_image_write.h>

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/gl_backend.h"
#include "runtime/render/material.h"
#include "runtime/render/reflection_probe.h"
#include "runtime/render/render_texture.h"
#include "runtime/render/window.h"
#include "runtime/content/registry.h"
#include "runtime/render/environment.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/static_batches.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr_system.h"

namespace gloam {

RenderSystem::RenderSystem(World& world)
    : world_(world), batches_(std::make_unique<StaticBatches>(meshRenderers, lights)), backend_(makeNullBackend(*this)), screen_(std::make_unique<RenderTexture>(width_, height_, 24)) {
  // Sends the default level through the setter so that the fields derived from it agree: at level
  // 1 the shadow distance becomes 20, not the 30 of its initialiser.
  setQualityLevel(quality_.level, true);
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<Window> window)
    : world_(world), batches_(std::make_unique<StaticBatches>(meshRenderers, lights)), window_(std::move(window)) {
  width_ = window_->drawableWidth();
  height_ = window_->drawableHeight();
  // A window that reports no usable rate leaves the default of 60.
  if (const int rate = window_->refreshRate(); rate > 0) refreshRate_ = rate;
  screen_ = std::make_unique<RenderTexture>(width_, height_, 24, RenderTextureFormat::RGBA8, false, "Screen");
  backend_ = makeGlBackend(*this);
  setQualityLevel(quality_.level, true);
}

RenderSystem::~RenderSystem() {
  // Released by hand because the member is declared before the window, and so would otherwise be
  // destroyed after the window had gone.
  batches_.reset();
  // GPU names die with the context; the backend goes first, then the window and its context.
  screen_.reset();
  scratch_[0].reset();
  scratch_[1].reset();
  backend_.reset();
  window_.reset();
}

RenderSystem* RenderSystem::of(const World* world) { return world ? world->system<RenderSystem>() : nullptr; }
RenderSystem* RenderSystem::current() { return of(World::currentOrNull()); }

void RenderSystem::addEventListener(std::function<void(const SDL_Event&)> listener) {
  // Without a window there are no events to hear, so the listener is dropped.
  if (window_) window_->addEventListener(std::move(listener));
}

void RenderSystem::beginFrame(float) {
  if (!window_) return;
  window_->pumpEvents(world_);
  fullScreen_ = window_->fullScreen();
  int w = 0, h = 0;
  // A resize is taken from the window even in full screen, but changes the resolution only when
  // windowed. Sizes below 1 become 1, so the screen image never gets an empty side. The image
  // itself is resized later, in render().
  if (window_->takeResize(w, h) && !fullScreen_) {
    width_ = w > 1 ? w : 1;
    height_ = h > 1 ? h : 1;
  }
  // With a target frame rate, vertical sync is turned off so that the swap does not hold frames to
  // the display's rate; without one, each swap waits for the display.
  window_->setSwapInterval(world_.app().targetFrameRate > 0 ? 0 : 1);
}

void RenderSystem::sceneLoaded() {
  if (staticBatching_) batches_->build(world_, quality_.pixelLights);
}

// Takes effect at once on the loaded scene, not at the next load. Switching on rebuilds the
// batches even if batching was on already.
void RenderSystem::setStaticBatching(bool on) {
  staticBatching_ = on;
  if (on) batches_->build(world_, quality_.pixelLights);
  else batches_->clear();
}

void RenderSystem::setResolution(int width, int height, bool fullScreen, int refreshRate) {
  // Only the numbers change here; render() resizes the screen image when it next finds it
  // different. Headless runs keep the values too, so code that asks for the resolution gets the
  // one it set.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  fullScreen_ = fullScreen;
  if (refreshRate > 0) refreshRate_ = refreshRate;
  if (window_) window_->setSize(width_, height_, fullScreen);
}

void RenderSystem::setQualityLevel(int level, bool applyExpensive) {
  // Levels out of range are pulled in: -1 becomes 0 and 5 becomes 2.
  level = std::clamp(level, 0, 2);
  quality_.level = level;
  quality_.shadows = level >= 1;
  quality_.shadowResolution = level == 0 ? 0 : level == 1 ? 1024 : 2048;
  quality_.shadowDistance = level == 2 ? 30.0f : 20.0f;
  quality_.softShadows = level == 2;
  quality_.pixelLights = level == 0 ? 4 : 8;
  quality_.textureQuality = level == 0 ? 1 : 0;
  // Without the expensive part the old sample count stays: going from level 2 to 0 that way turns
  // shadows off but keeps 4 samples.
  if (applyExpensive) quality_.antiAliasing = level == 2 ? 4 : 0;
}

void RenderSystem::sortCameras() {
  // Sorts a copy, so the roster keeps its order. The strict comparison below leaves cameras of
  // equal depth in roster order, which decides who draws on top; depths 1, 0, 1 become 0, 1, 1
  // with the two 1s unswapped.
  cameraOrder_.assign(cameras.begin(), cameras.end());
  // Insertion sort: stable, allocation-free, and camera counts are tiny.
  for (std::size_t i = 1; i < cameraOrder_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameraOrder_[j]->depth < cameraOrder_[j - 1]->depth; --j)
      std::swap(cameraOrder_[j], cameraOrder_[j - 1]);
}

RenderTexture& RenderSystem::scratch(int index, const RenderTexture& like) {
  // Made on first need and kept between frames, resized only when a target of another size comes
  // along. Nothing is cleared here, so the caller must draw over or clear whatever an earlier
  // camera left.
  auto& t = scratch_[index];
  if (!t) t = std::make_unique<RenderTexture>(like.width(), like.height(), 24, RenderTextureFormat::RGBA8, false, "Scratch");
  if (t->width() != like.width() || t->height() != like.height()) t->resize(like.width(), like.height());
  return *t;
}

namespace {
// An eye's part of the window within the camera's own viewport.
Vector4 eyeViewport(const Camera& camera, const StereoView& stereo, Eye eye) {
  // z and w hold the width and height. For a camera on the right half (0.5, 0, 0.5, 1) and an eye
  // at (0.5, 0, 0.5, 1), x is 0.5 + 0.5 * 0.5 = 0.75 and the width 0.25.
  const Vector4& c = camera.viewport;
  const Viewport& e = stereo.viewport(eye);
  return {c.x + e.x * c.z, c.y + e.y * c.w, e.width * c.z, e.height * c.w};
}
constexpr Eye kEyes[] = {Eye::Left, Eye::Right};
}  // namespace

void RenderSystem::drawView(Camera& camera, RenderTexture& image, const StereoView* stereo) {
  if (!stereo) {
    backend_->drawScene(camera, image, nullptr, stats_);
    return;
  }
  // Both eyes go into the same image, each in its own part, so filters that follow run once over
  // the pair.
  for (Eye eye : kEyes) {
    EyeView view{eyeViewport(camera, *stereo, eye), stereo->eyeOffset(eye), stereo->fieldOfView};
    backend_->drawScene(camera, image, &view, stats_);
    ++stats_.eyesRendered;
  }
}

// `stereo` is set for the main camera while XR renders.
void RenderSystem::renderCamera(Camera& camera, const StereoView* stereo) {
  RenderTexture& target = camera.targetTexture ? *camera.targetTexture : *screen_;
  // The list is a member to reuse its memory, so the last camera's filters must go first. Filters
  // run in the order of the object's components, and disabled ones are left out.
  filters_.clear();
  for (const auto& c : camera.object()->components())
    if (auto* f = dynamic_cast<ImageFilter*>(c.get()); f && c->isActiveAndEnabled()) filters_.push_back(f);
  bool blurring = camera.postProcessing && camera.blur && camera.blurRadius > 0;
  bool distorting = stereo && stereo->distortion.enabled();
  // With nothing to do afterwards, the view goes straight into the target and needs no scratch
  // images.
  if (filters_.empty() && !blurring && !distorting) {
    drawView(camera, target, stereo);
    return;
  }
  // Two images take turns, because a pass cannot read the image it is writing. After each pass the
  // pointers swap, so image is the newest result and spare the one to overwrite, whether the
  // number of passes is odd or even.
  RenderTexture* image = &scratch(0, target);
  RenderTexture* spare = &scratch(1, target);
  // A camera that does not clear draws over what is there already.
  if (camera.clearFlags != CameraClear::Color) backend_->blit(target, *image, nullptr, stats_);
  drawView(camera, *image, stereo);
  for (ImageFilter* filter : filters_) {
    // A filter has to write the whole spare image even when it changes nothing, since that becomes
    // the picture for the next step.
    filter->onRenderImage(*image, *spare);
    std::swap(image, spare);
  }
  if (blurring) {
    backend_->blur(*image, *spare, camera.blurRadius, stats_);
    std::swap(image, spare);
  }
  // The last step brings the result back from scratch to the target. With lens distortion the
  // distorting pass does this copy itself, once per eye, so it replaces the blit.
  if (!distorting) {
    backend_->blit(*image, target, nullptr, stats_);
    return;
  }
  for (Eye eye : kEyes) backend_->distort(*image, target, eyeViewport(camera, *stereo, eye), stereo->distortion, stats_);
}

// The screen faders on the camera's object lay their colour over its whole view, both eyes.
void RenderSystem::fadeView(const Camera& camera, const XRSystem& xr) {
  // Runs after renderCamera(), whose final copy would otherwise cover the fade. The fader's alpha
  // scales the colour's own: 0.5 of a colour with alpha 0.5 lays down 0.25. Several faders on one
  // object are laid over each other in turn.
  RenderTexture& target = camera.targetTexture ? *camera.targetTexture : *screen_;
  for (const ScreenFader* fader : xr.faders())
    if (fader->object() == camera.object() && fader->alpha() > 0)
      backend_->fill(target, camera.viewport, fader->fadeColor.withAlpha(fader->fadeColor.a * fader->alpha()), stats_);
}

void RenderSystem::render() {
  // The one place where a new resolution reaches the screen image, before anything is drawn into
  // it.
  if (screen_->width() != width_ || screen_->height() != height_) screen_->resize(width_, height_);
  // The frame count runs on while the other figures start from zero, so it is carried across the
  // reset.
  std::int64_t frames = stats_.frames + 1;
  stats_ = RenderStats{};
  stats_.frames = frames;
  // Comes before any drawing, so that probes and cameras work from the refreshed batches.
  batches_->refresh();
  backend_->beginFrame(stats_);
  for (ReflectionProbe* probe : probes)
    if (probe->pending()) {
      // Probes are done before the cameras, so this frame's views can use the new cube map. A
      // baked probe is not redrawn, but its request is still marked done; otherwise it would stay
      // pending.
      if (probe->isRealtime()) backend_->renderProbe(*probe, stats_);
      probe->markRendered();
    }
  sortCameras();
  bool debugging = debugPhysics_ && window_;
  // Collected once for the frame and drawn again for each camera that shows on the screen.
  if (debugging) collectDebugShapes();
  const XRSystem* xr = world_.system<XRSystem>();
  const StereoView* stereo = xr ? xr->stereoView() : nullptr;
  // Stays null without stereo, so no camera matches it below and all draw a single view.
  Camera* main = stereo ? Camera::main() : nullptr;
  for (Camera* camera : cameraOrder_) {
    renderCamera(*camera, camera == main ? stereo : nullptr);
    // The order within a camera matters: its picture, then the fade, then the debug shapes, which
    // therefore remain visible through a full fade.
    if (xr) fadeView(*camera, *xr);
    if (debugging && !camera->targetTexture)
      backend_->drawDebugShapes(*camera, *screen_, debugShapes_, stats_);
    ++stats_.camerasRendered;
  }
  // Drawn once after all cameras, so the interface lies over every view and is touched by no
  // camera's filters or fade.
  backend_->drawScreenInterface(*screen_, stats_);
  backend_->present(*screen_);
  if (window_) window_->swap();
  // Emptied only once the frame is out; quads left here would be drawn again beside the next
  // frame's.
  screenQuads.clear();
  worldQuads.clear();
}

void RenderSystem::collectDebugShapes() {
  debugShapes_.clear();
  // Any system that implements the source interface adds its shapes, so the renderer needs to know
  // neither physics nor navigation.
  world_.forEachSystemOf<DebugDrawSource>([this](DebugDrawSource& source) { source.debugDraw(debugShapes_); });
}

void RenderSystem::blit(const Texture& source, RenderTexture* destination, const Material* material) {
  // A null destination means the screen image.
  backend_->blit(source, destination ? *destination : *screen_, material, stats_);
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file) {
  // An empty result is how an image without pixels shows itself, and it must be caught before the
  // writer is given the data.
  std::vector<std::uint8_t> pixels = screen_->readPixels();
  if (pixels.empty()) {
    Log::write("No screenshot: nothing is drawn in a headless run");
    return false;
  }
  // The player sees the colours alone; the alpha that blending leaves in the screen would make a
  // viewer show the file against its own background.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  int w = screen_->width(), h = screen_->height();
  // The rows come bottom first, as OpenGL reads them, while a PNG starts at the top. The flag is
  // global to the image writer, so it is put back for other users.
  stbi_flip_vertically_on_write(1);
  // Four bytes a pixel, rows packed without padding, hence a stride of w * 4. The writer returns 0
  // on failure.
  bool ok = stbi_write_png(file.string().c_str(), w, h, 4, pixels.data(), w * 4) != 0;
  stbi_flip_vertically_on_write(0);
  if (!ok) Log::write("Cannot write the screenshot " + file.string());
  return ok;
}

}  // namespace gloam

// --- content registration of the components ------------------------------------------------

namespace gloam {

namespace {
// Null when the object's world has no render system; the hooks below then do nothing, so
// components also work in a world without a renderer.
RenderSystem* rendererOf(const Component& c) { return RenderSystem::of(c.object()->world()); }
}  // namespace

void Camera::onEnable() {
  if (RenderSystem* r = rendererOf(*this)) r->cameras.add(this);
}
void Camera::onDisable() {
  if (RenderSystem* r = rendererOf(*this)) r->cameras.remove(this);
}
void MeshRenderer::onEnable() {
  if (RenderSystem* r = rendererOf(*this)) r->meshRenderers.add(this);
}
void MeshRenderer::onDisable() {
  if (RenderSystem* r = rendererOf(*this)) {
    r->meshRenderers.remove(this);
    // A renderer merged into a static batch must leave it as well, or its geometry would still be
    // drawn with the batch.
    r->staticBatches().release(*this, false);
  }
}
void SpriteRenderer::onEnable() {
  if (RenderSystem* r = rendererOf(*this)) r->sprites.add(this);
}
void SpriteRenderer::onDisable() {
  if (RenderSystem* r = rendererOf(*this)) r->sprites.remove(this);
}
void Light::onEnable() {
  if (RenderSystem* r = rendererOf(*this)) r->lights.add(this);
}
void Light::onDisable() {
  if (RenderSystem* r = rendererOf(*this)) r->lights.remove(this);
}
void Environment::onEnable() {
  if (RenderSystem* r = rendererOf(*this)) r->environments.add(this);
}
void Environment::onDisable() {
  if (RenderSystem* r = rendererOf(*this)) r->environments.remove(this);
}
void ReflectionProbe::onEnable() {
  if (RenderSystem* r = rendererOf(*this)) r->probes.add(this);
}
void ReflectionProbe::onDisable() {
  if (RenderSystem* r = rendererOf(*this)) r->probes.remove(this);
}

Environment* Environment::current() {
  RenderSystem* r = RenderSystem::current();
  // The first enabled environment in the roster counts; when it is disabled, the next one takes
  // over. Callers must expect null when there is none.
  return r && r->environments.size() ? r->environments.items().front() : nullptr;
}

namespace {
// Exists for its initialiser, which registers the names at program start. The calls are chained
// with &&, so one returning false would stop those after it. A value added to one of these enums
// needs a line here to have a name in content.
[[maybe_unused]] const bool enums = registerEnum<CameraClear>({{"Color", CameraClear::Color},
                                              {"DepthOnly", CameraClear::DepthOnly},
                                              {"Nothing", CameraClear::Nothing}}) &&
                   registerEnum<PrimitiveMesh>({{"None", PrimitiveMesh::None},
                                                {"Box", PrimitiveMesh::Box},
                                                {"Sphere", PrimitiveMesh::Sphere},
                                                {"Capsule", PrimitiveMesh::Capsule},
                                                {"Cylinder", PrimitiveMesh::Cylinder},
                                                {"Plane", PrimitiveMesh::Plane},
                                                {"Quad", PrimitiveMesh::Quad}}) &&
                   registerEnum<LightType>({{"Directional", LightType::Directional},
                                            {"Point", LightType::Point},
                                            {"Spot", LightType::Spot}}) &&
                   registerEnum<LightShadows>({{"None", LightShadows::None},
                                               {"Hard", LightShadows::Hard},
                                               {"Soft", LightShadows::Soft}}) &&
                   registerEnum<FogMode>({{"Off", FogMode::Off},
                                          {"Linear", FogMode::Linear},
                                          {"Exponential", FogMode::Exponential}}) &&
                   registerEnum<ReflectionProbeMode>({{"Baked", ReflectionProbeMode::Baked},
                                                      {"Realtime", ReflectionProbeMode::Realtime}});
}  // namespace

// The strings are the names content uses, so renaming a member need not change them. The target
// texture is not registered and is left to code.
GLOAM_REGISTER(Camera) {
  type.base<Component>()
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("clearColor", &Camera::clearColor)
      .field("clearFlags", &Camera::clearFlags)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("viewport", &Camera::viewport)
      .field("postProcessing", &Camera::postProcessing)
      .field("blur", &Camera::blur)
      .field("blurRadius", &Camera::blurRadius);
}

// Two names differ from their members: "mesh" sets the mesh asset and "material" the shared
// material. The renderer's own material and its batch flags are running state and stay out.
GLOAM_REGISTER(MeshRenderer) {
  type.base<Component>()
      .field("primitive", &MeshRenderer::primitive)
      .field("mesh", &MeshRenderer::meshAsset)
      .field("material", &MeshRenderer::sharedMaterial)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows)
      .field("emissiveLight", &MeshRenderer::emissiveLight)
      .field("emissiveRange", &MeshRenderer::emissiveRange);
}

GLOAM_REGISTER(SpriteRenderer) {
  type.base<Component>()
      .field("texture", &SpriteRenderer::texture)
      .field("color", &SpriteRenderer::color)
      .field("size", &SpriteRenderer::size)
      .field("facesCamera", &SpriteRenderer::facesCamera)
      .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

GLOAM_REGISTER(Light) {
  type.base<Component>()
      .field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("baked", &Light::baked)
      .field("shadows", &Light::shadows);
}

GLOAM_REGISTER(Environment) {
  type.base<Component>()
      .field("ambientLight", &Environment::ambientLight)
      .field("ambientIntensity", &Environment::ambientIntensity)
      .field("fogMode", &Environment::fogMode)
      .field("fogColor", &Environment::fogColor)
      .field("fogDensity", &Environment::fogDensity)
      .field("fogStart", &Environment::fogStart)
      .field("fogEnd", &Environment::fogEnd);
}

// Only the settings are registered; the request counts and GPU names belong to the running probe.
GLOAM_REGISTER(ReflectionProbe) {
  type.base<Component>()
      .field("mode", &ReflectionProbe::mode)
      .field("size", &ReflectionProbe::size)
      .field("resolution", &ReflectionProbe::resolution)
      .field("intensity", &ReflectionProbe::intensity);
}

}  // namespace gloam
