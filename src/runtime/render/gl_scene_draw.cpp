/*
 * Draws one view of the scene in a fixed order: opaque renderers first, then, if the view wants
 * them, blended renderers and flat quads. gatherVisible fills opaque_ and transparent_, which the
 * passes after it walk, so it has to run before them. Each renderer goes through drawCounted to
 * drawRenderer, which picks its lights, ambient colour and probe, takes the program variant that
 * fits them and issues the draw. The lists and scratch members (lightScores_, lighting_,
 * spriteQuads_) are refilled in place, so their contents hold only until the next fill.
 */
#include "runtime/render/gl_backend_impl.h"

#include "runtime/render/frustum.h"
#include "runtime/render/world_bounds.h"

namespace gloam::gl {

// The weights sum to 1, so white gives 1 and pure blue 0.11: of two lights with equal reach,
// chooseLights ranks a green one above a blue one.
float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

void GlBackend::drawWorld(const View& view, RenderStats& stats) {
  glm::mat4 viewProjection = view.projection * view.view;
  glEnable(GL_DEPTH_TEST);
  // Strictly less would reject every opaque surface after a pre-pass, because the lit pass arrives
  // at the very depths already stored.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Fronts wind clockwise in the left-handed world.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (view.shadows) shadows_.bindTextures(kShadowUnit);
  gatherVisible(view, viewProjection);
  // A view of one opaque renderer has nothing that the pre-pass could spare.
  if (depthPrepass_ && opaque_.size() > 1) drawDepthPrepass(viewProjection, stats);
  for (const MeshRenderer* r : opaque_) drawCounted(*r, view, viewProjection, stats);
  if (view.withTransparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depths but leave none of their own, so
    // one cannot hide another that is drawn after it.
    glDepthMask(GL_FALSE);
    for (const auto& [distance, r] : transparent_) drawCounted(*r, view, viewProjection, stats);
    drawSprites(view, viewProjection, stats);
  }
  // Clearing the depth buffer obeys this mask, so leaving it off would turn a later depth clear
  // into nothing.
  glDepthMask(GL_TRUE);
}

void GlBackend::drawCounted(const MeshRenderer& r, const View& view, const glm::mat4& viewProjection,
                            RenderStats& stats) {
  if (!countingPixels_) {
    drawRenderer(r, view, viewProjection, stats);
    return;
  }
  glBeginQuery(GL_SAMPLES_PASSED, pixelQuery_);
  const int lights = drawRenderer(r, view, viewProjection, stats);
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint64 pixels = 0;
  // Asking for the result waits for the GPU to finish this draw, so counting costs a stall per
  // renderer.
  glGetQueryObjectui64v(pixelQuery_, GL_QUERY_RESULT, &pixels);
  stats.litPixels += static_cast<std::int64_t>(pixels);
  // A renderer that covers 1000 samples under 3 lights adds 3000; an unlit one returns 0 lights
  // and adds nothing here.
  stats.pixelLights += static_cast<std::int64_t>(pixels) * lights;
}

void GlBackend::drawDepthPrepass(const glm::mat4& viewProjection, RenderStats& stats) {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(prepass_.id);
  glUniformMatrix4fv(prepass_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const MeshRenderer* r : opaque_) {
    // A skinned renderer's pose, skinned once a frame for every pass that draws it.
    const GLuint vertexArray = vertexArrayOf(*r, stats.frames);
    glUniformMatrix4fv(prepass_.model, 1, GL_FALSE, glm::value_ptr(modelMatrix(*r->object())));
    // Bound only after vertexArrayOf has returned, since that call may build a skinned vertex
    // array and leave 0 bound.
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r->mesh()->data().indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.depthDrawCalls;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The depths are final: the lit pass meets them (less or equal) without writing its own.
  glDepthMask(GL_FALSE);
}

// The renderers in view: the opaque in scene order, the transparent from the farthest in.
// Shadow maps draw their casters apart from this, so a caster out of view still casts into it.
void GlBackend::gatherVisible(const View& view, const glm::mat4& viewProjection) {
  opaque_.clear();
  transparent_.clear();
  const Frustum frustum(viewProjection);
  for (MeshRenderer* r : scene_.meshRenderers) {
    // The layer is a bit number: layer 3 is tested with mask 8. Dropping renderers without a mesh
    // here lets the draw passes use mesh() unchecked.
    if (!(view.cullingMask & (1 << r->object()->layer)) || !r->mesh()) continue;
    if (!frustum.mayShow(worldBoundsOf(*r))) continue;
    if (!r->drawnMaterial().blended())
      opaque_.push_back(r);
    else if (view.withTransparent)
      transparent_.push_back({(r->object()->position() - view.position).sqrMagnitude(), r});
  }
  // Squared distances sort like distances and spare the root. Renderers at equal distance come out
  // in no particular order.
  std::sort(transparent_.begin(), transparent_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

namespace {

// An object is lit by the lights that reach its origin most; a piece of a static batch, spread
// over cells of the level, by those that reach into its bounds most.
float reachOf(const MeshRenderer& r, const Light& l) {
  if (!r.isStaticBatch()) return l.reachAt(r.object()->position());
  // The bounds go in without the object's matrix, which fits only while a batch's vertices are
  // already in world coordinates.
  const MeshData& d = r.mesh()->data();
  return l.reachIntoBox(d.boundsMin, d.boundsMax);
}

// Where an object's surroundings (bounce light, reflections) are looked up.
Vector3 anchor(const MeshRenderer& r) {
  if (!r.isStaticBatch()) return r.object()->position();
  const MeshData& d = r.mesh()->data();
  return (d.boundsMin + d.boundsMax) * 0.5f;
}

}  // namespace

// Scores each light by reach times luminance and writes the strongest into out. Only the first
// out.count entries are meaningful; those behind them keep values from earlier draws.
void GlBackend::chooseLights(const MeshRenderer& r, bool shadows, Lighting& out) {
  lightScores_.clear();
  for (Light* l : scene_.lights) {
    float reach = reachOf(r, *l) * luminance(l->color);
    if (reach > 0) lightScores_.push_back({reach, l});
  }
  int limit = std::min<int>(scene_.quality().pixelLights, kMaxLights);
  auto middle = lightScores_.begin() + std::min<std::ptrdiff_t>(limit, static_cast<std::ptrdiff_t>(lightScores_.size()));
  // Only the part before middle is put in order: with six scored lights and a limit of four, the
  // four strongest come first, sorted, and the other two are ignored.
  std::partial_sort(lightScores_.begin(), middle, lightScores_.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  out.count = static_cast<int>(middle - lightScores_.begin());
  for (int i = 0; i < out.count; ++i) {
    const Light& l = *lightScores_[static_cast<std::size_t>(i)].second;
    Vector3 p = l.object()->position(), d = l.object()->forward();
    // The surface shader tells the types apart by thresholds at 0.5 and 1.5, so these numbers must
    // stay in step with it.
    float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
    float* pos = &out.position[i * 4];
    float* dir = &out.direction[i * 4];
    float* col = &out.color[i * 4];
    pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = type;
    // The shader compares cosines, so the full cone angle is halved first: 60 degrees is stored as
    // cos 30, about 0.866.
    dir[0] = d.x, dir[1] = d.y, dir[2] = d.z, dir[3] = std::cos(l.spotAngle * 0.5f * kDegToRad);
    col[0] = l.color.r * l.intensity, col[1] = l.color.g * l.intensity, col[2] = l.color.b * l.intensity, col[3] = l.range;
    out.shadow[i] = shadows ? shadows_.slotOf(&l) : -1;
  }
}

Color GlBackend::ambientAt(const MeshRenderer& self, Vector3 point) const {
  Color c = ambient_;
  for (const MeshRenderer* e : emitters_) {
    if (e == &self) continue;
    float t = Vector3::distance(point, e->object()->position()) / std::max(e->emissiveRange, 1e-4f);
    if (t >= 1) continue;
    // The falloff is squared: an emitter of range 8 at distance 2 has t = 0.25 and adds 0.75 *
    // 0.75 = 0.5625 of its light, fading smoothly to nothing at the range.
    c = c + e->emissiveLight * ((1 - t) * (1 - t));
  }
  return c;
}

// The first match in scene order wins, so overlapping probes are not blended. Null sends the
// caller to the variant without reflections.
const ReflectionProbe* GlBackend::probeFor(Vector3 point) const {
  for (const ReflectionProbe* p : scene_.probes)
    if (p != reflecting_ && p->cubeMap.validIn(context_) && p->contains(point)) return p;
  return nullptr;
}

int GlBackend::drawRenderer(const MeshRenderer& r, const View& view, const glm::mat4& viewProjection,
                            RenderStats& stats) {
  const Mesh& mesh = *r.mesh();
  const Material& m = r.drawnMaterial();
  const SceneObject& o = *r.object();
  const GLuint vertexArray = vertexArrayOf(r, stats.frames);
  bool lit = m.shader()->kind() == ShaderKind::Lit;
  float gloss = m.getFloat("_Glossiness");
  // The shader scales reflections by gloss, so a surface with none skips the lookup and the
  // costlier variant.
  const ReflectionProbe* probe = lit && gloss > 0 ? probeFor(anchor(r)) : nullptr;
  if (lit) chooseLights(r, view.shadows && r.receiveShadows, lighting_);
  // Shadows hold back lights; with none there is nothing to hold back.
  const bool shadowed = lit && view.shadows && r.receiveShadows && lighting_.count > 0;
  SurfaceProgram& p = lit ? litProgram(probe != nullptr, shadowed, lighting_.count) : unlit_;
  glUseProgram(p.id);
  // Uniform values stay with their program between draws, so the shadow set is sent once per
  // program and plan. It must follow glUseProgram, as setUniforms writes to the program in use.
  if (shadowed && p.shadowPlan != shadowPlan_) {
    shadows_.setUniforms(p.shadowCount, p.shadowMatrix, p.shadowParams, p.shadowOrigin);
    p.shadowPlan = shadowPlan_;
  }
  glm::mat4 model = modelMatrix(o);
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
  // normal (1, 1, 0) becomes (0.5, 1, 0), still square to the stretched tangent (2, -1, 0).
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  Color color = m.color();
  glUniform4f(p.color, color.r, color.g, color.b, color.a);
  const std::shared_ptr<Texture>& tex = m.mainTexture();
  bindTexture(0, tex ? *tex : *Texture::white());
  glUniform1i(p.mainTex, 0);
  glUniform1f(p.tiling, m.getFloat("_Tiling"));
  if (lit) {
    Color e = m.getColor("_EmissionColor");
    glUniform3f(p.emission, e.r, e.g, e.b);
    Color a = ambientAt(r, anchor(r));
    glUniform3f(p.ambient, a.r, a.g, a.b);
    glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
    glUniform4fv(p.fog, 1, glm::value_ptr(fog_));
    glUniform3f(p.fogColor, fogColor_.r, fogColor_.g, fogColor_.b);
    glUniform1f(p.gloss, gloss);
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
  glBindVertexArray(vertexArray);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.data().indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += mesh.triangleCount();
  return lit ? lighting_.count : 0;
}

void GlBackend::drawSprites(const View& view, const glm::mat4& viewProjection, RenderStats& stats) {
  spriteQuads_.clear();
  for (SpriteRenderer* s : scene_.sprites) {
    if (!(view.cullingMask & (1 << s->object()->layer))) continue;
    const SceneObject& o = *s->object();
    Vector3 scale = o.lossyScale();
    // Half extents, as the corners lie on both sides of the centre: size 2 at scale 3 gives 3 to
    // each side.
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
  // Quads show from both sides. Culling stays off afterwards; drawWorld turns it on again when it
  // next starts.
  glDisable(GL_CULL_FACE);
  if (!spriteQuads_.empty()) drawQuads(spriteQuads_.data(), spriteQuads_.size(), viewProjection, view.cullingMask, stats);
  if (!scene_.worldQuads.empty())
    drawQuads(scene_.worldQuads.data(), scene_.worldQuads.size(), viewProjection, view.cullingMask, stats);
}

}  // namespace gloam::gl
