/*
 * Draws the passes that surround the scene's geometry and owns the images they draw into. Shadow
 * maps are planned and filled from the scene's casters; a scene image may be multisampled, started
 * from what the target shows and then resolved into it; copies and blurs are full-screen draws
 * that sample a texture. Render textures get their GPU objects through ensureTarget when they are
 * first needed or change size. The methods share the GL binding state, so targets are bound before
 * source textures, and each pass sets the state it depends on.
 */
#include "runtime/render/gl_backend_impl.h"

#include "runtime/render/world_bounds.h"

namespace gloam::gl {

// Turns fractions of the target into pixels, truncating the origin and rounding the size. In a
// target 1001 wide, x 0.5 and width 0.5 give a start of 500 and a width of 501, ending exactly at
// the edge. A size is at least one pixel, which keeps the aspect ratio's division by the height
// valid.
PixelRect GlBackend::rectOf(const Vector4& vp, const RenderTexture& target) {
  return {static_cast<int>(vp.x * target.width()), static_cast<int>(vp.y * target.height()),
          std::max(1, static_cast<int>(vp.z * target.width() + 0.5f)), std::max(1, static_cast<int>(vp.w * target.height() + 0.5f))};
}

View GlBackend::cameraView(const Camera& camera, const PixelRect& rect, const EyeView* eye) {
  const SceneObject& o = *camera.object();
  View view;
  view.position = eye ? o.position() + o.transformDirection(eye->offset) : o.position();
  // The eye's offset is in the camera's own axes: it is negated and applied after the camera's
  // view matrix here, and turned into world space for the position above.
  view.view = eye ? glm::translate(glm::mat4(1.0f), -eye->offset.glm()) * camera.viewMatrix() : camera.viewMatrix();
  view.fieldOfView = eye ? eye->fieldOfView : camera.fieldOfView;
  // Left-handed, with depth from -1 to 1, the clip range OpenGL expects.
  view.projection = glm::perspectiveLH_NO(glm::radians(view.fieldOfView), static_cast<float>(rect.width) / rect.height,
                                          camera.nearClip, camera.farClip);
  view.right = o.right();
  view.up = o.up();
  view.cullingMask = camera.cullingMask;
  return view;
}

int GlBackend::renderShadowMaps(const Camera& camera, const View& view, const PixelRect& rect, RenderStats& stats) {
  ShadowView sv{view.position, camera.object()->forward(), view.right, view.up, view.fieldOfView,
                static_cast<float>(rect.width) / rect.height, camera.farClip};
  int count = shadows_.plan(scene_, sv);
  if (!count) return 0;
  // Numbers each new set of light matrices, so a surface program whose own shadowPlan differs can
  // be told to hold an older set. With no maps planned the number stays as it was.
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
  // Pushes the stored depth away from the light, more on steep slopes, so that a lit surface does
  // not shadow itself through rounding.
  glPolygonOffset(1.5f, 2.0f);
  for (int slot = 0; slot < count; ++slot) {
    shadows_.beginSlot(slot);
    glUniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE, glm::value_ptr(shadows_.lightViewProjection(slot)));
    for (const MeshRenderer* r : scene_.meshRenderers) drawCaster(*r, slot, view.cullingMask, stats);
  }
  // The offset would otherwise shift the depth of every filled triangle drawn later.
  glDisable(GL_POLYGON_OFFSET_FILL);
  return count;
}

namespace {

// Round what a caster draws: its mesh's box carried by its object, or a skinned renderer's pose.
struct CasterSphere {
  Vector3 center;
  float radius;
};
// The box's half diagonal covers it at any rotation, and the largest absolute scale covers uneven
// or mirrored scaling: a 2 by 2 by 1 box has radius 1.5, and scaled by (1, -2, 1) it has 3. Pose
// bounds are already in world space, so the model matrix is not applied to them.
CasterSphere casterSphere(const MeshRenderer& r, const glm::mat4& model) {
  if (const SkinnedMeshRenderer* s = r.skinned(); s && s->posable()) {
    const WorldBounds b = s->poseBounds();
    return {(b.min + b.max) * 0.5f, (b.max - b.min).magnitude() * 0.5f};
  }
  const MeshData& d = r.mesh()->data();
  Vector3 scale = r.object()->lossyScale();
  float radius = (d.boundsMax - d.boundsMin).magnitude() * 0.5f *
                 std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  glm::vec3 center(model * glm::vec4(((d.boundsMin + d.boundsMax) * 0.5f).glm(), 1.0f));
  return {{center.x, center.y, center.z}, radius};
}

}  // namespace

void GlBackend::drawCaster(const MeshRenderer& r, int slot, int cullingMask, RenderStats& stats) {
  const SceneObject& o = *r.object();
  // The mesh test must come before the bounds are read. The mask is the viewing camera's, so an
  // object on a layer hidden from it casts no shadow there either; layer 3, for example, tests bit
  // value 8.
  if (!r.castShadows || !r.mesh() || !(cullingMask & (1 << o.layer)) || r.drawnMaterial().blended()) return;
  glm::mat4 model = modelMatrix(o);
  const MeshData& d = r.mesh()->data();
  const CasterSphere sphere = casterSphere(r, model);
  // Tested before the vertex array is asked for, so a skinned caster outside this light's reach
  // causes no skinning here.
  if (!shadows_.reaches(slot, sphere.center, sphere.radius)) return;
  const GLuint vertexArray = vertexArrayOf(r, stats.frames);
  glUniformMatrix4fv(depth_.model, 1, GL_FALSE, glm::value_ptr(model));
  glBindVertexArray(vertexArray);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats.shadowDrawCalls;
}

// Keeps a single image and rebuilds it when the size, sample count or format differs. Asking for 8
// samples where the driver offers 4 gives 4; below 2 it returns false and leaves the framebuffer
// binding alone.
bool GlBackend::bindMultisampled(const RenderTexture& target, int samples) {
  samples = std::min(samples, maxSamples_);
  if (samples < 2) return false;
  // The same colour format as the target's, since OpenGL ES 3.0 resolves only between identical
  // formats.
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
    // Records what the storage was made for; the next call compares against these values.
    m = {m.framebuffer, m.color, m.depth, target.width(), target.height(), samples, format};
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
  return true;
}

void GlBackend::releaseMultisampled() {
  MultisampledImage& m = multisampled_;
  if (!m.framebuffer) return;
  glDeleteFramebuffers(1, &m.framebuffer);
  glDeleteRenderbuffers(1, &m.color);
  glDeleteRenderbuffers(1, &m.depth);
  // Zeroes the names and the size, so a second release does nothing and the next bind builds
  // afresh.
  m = {};
}

// Draws into whichever framebuffer is bound, so the multisampled image must be bound first. Only
// colour is carried over: with the depth test off, nothing is written to depth.
void GlBackend::copyInto(RenderTexture& target) {
  glViewport(0, 0, target.width(), target.height());
  glUseProgram(copyProgram_);
  bindTexture(0, target);
  setUniform1i(copyProgram_, "_MainTex", 0);
  drawFullScreen();
}

void GlBackend::resolveInto(RenderTexture& target, const PixelRect& r) {
  // Comes before the two bindings below, because creating the target binds its new framebuffer.
  ensureTarget(target);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer.name);
  // The depth too, so that a later camera drawing without clearing still meets this one's.
  GLbitfield buffers = GL_COLOR_BUFFER_BIT | (target.depthBits() > 0 ? GL_DEPTH_BUFFER_BIT : 0);
  // Source and destination rectangles are equal because a multisampled image cannot be scaled
  // while it is resolved.
  glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height, buffers, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.name);
}

// Draws three vertices, with the program, target and viewport left to the caller. Disabling the
// depth test also stops depth writes.
void GlBackend::drawFullScreen(bool blended) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // The core profile does not draw without a vertex array bound, even when no attributes are read.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::blurPass(RenderTexture& source, RenderTexture& destination, float stepX, float stepY) {
  // Before the source is bound, since creating the destination binds its new texture to the active
  // unit. The two must be different textures: sampling the one being drawn into is undefined.
  bindTarget(destination);
  glViewport(0, 0, destination.width(), destination.height());
  glUseProgram(blurProgram_);
  bindTexture(0, source);
  setUniform1i(blurProgram_, "_MainTex", 0);
  glUniform2f(glGetUniformLocation(blurProgram_, "uStep"), stepX, stepY);
  drawFullScreen();
}

void GlBackend::ensureTarget(RenderTexture& t) {
  if (t.framebuffer.validIn(context_) && t.gpuWidth == t.width() && t.gpuHeight == t.height()) return;
  // Names are deleted only in the context that made them; elsewhere the same number could belong
  // to another object.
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
  // Allocates the smaller levels; without them the mipmap filter makes the texture incomplete.
  if (t.useMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  // Any positive depth gets 24 bits, the same format as the multisampled depth, as a depth resolve
  // requires. Without depth the name stays 0.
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

// Leaves the viewport alone, so callers set their own.
void GlBackend::bindTarget(RenderTexture& t) {
  ensureTarget(t);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.name);
}

}  // namespace gloam::gl
