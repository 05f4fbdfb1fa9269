/*
 * Chooses which lights get a shadow map for a view, fits a projection to each, and keeps the depth
 * textures they are drawn into. plan comes first and fills slots_ up to count_, the sun ahead of
 * the spots. The casters are then drawn slot by slot, with beginSlot preparing the target and
 * reaches telling which objects matter. Afterwards bindTextures, setUniforms and slotOf pass the
 * result to the surface shaders, all using the same slot order. Slots keep plain pointers to their
 * lights, so those must outlive the use of the plan.
 */
#include "runtime/render/gl_shadow_maps.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/core/scene_object.h"
#include "runtime/render/light.h"
#include "runtime/render/render_system.h"

namespace gloam {

namespace {

// Casters this far beyond the covered sphere towards the sun still shade it.
constexpr float kBehind = 50;
// From clip space (-1..1) to texture space (0..1).
const glm::mat4 kToTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

// Intensity counts here, so a dim white sun can lose to a strong coloured one.
float brightness(const Light& l) { return l.intensity * (0.3f * l.color.r + 0.59f * l.color.g + 0.11f * l.color.b); }

bool casts(const Light& l, LightType type) { return l.type == type && l.shadows != LightShadows::None && l.intensity > 0; }

// Four taps spread over a texel and a half soften the edge; one tap is the 2 x 2 comparison
// filter of the hardware.
float spreadOf(const Light& l, const QualitySettings& q) {
  return q.softShadows && l.shadows == LightShadows::Soft ? 1.5f : 0.0f;
}

}  // namespace

// Needs the GL context that made these objects to be current.
ShadowMaps::~ShadowMaps() {
  for (Slot& s : slots_) {
    if (s.framebuffer) glDeleteFramebuffers(1, &s.framebuffer);
    if (s.texture) glDeleteTextures(1, &s.texture);
  }
}

// Returns the number of slots in use. The count is cleared before the early return, so with
// shadows off slotOf finds no light from an earlier plan.
int ShadowMaps::plan(const RenderSystem& scene, const ShadowView& view) {
  count_ = 0;
  const QualitySettings& q = scene.quality();
  if (!q.shadows || q.shadowResolution <= 0) return 0;
  const Light* sun = nullptr;
  const Light* spots[kSlots - 1] = {};
  float spotDistance[kSlots - 1] = {};
  int spotCount = 0;
  for (const Light* l : scene.lights) {
    // A strict comparison, so among equally bright suns the first in the list keeps the map and
    // the choice does not flicker.
    if (casts(*l, LightType::Directional) && (!sun || brightness(*l) > brightness(*sun))) sun = l;
    if (!casts(*l, LightType::Spot)) continue;
    // Distance to the edge of the light's range, not to the light: a spot 30 away with range 10
    // counts as 20, and the value is negative when the view is inside the range.
    float d = Vector3::distance(l->object()->position(), view.position) - l->range;
    if (d > q.shadowDistance) continue;
    // Keeps the nearest few, nearest first, without sorting the whole list.
    int at;
    if (spotCount < kSlots - 1)
      at = spotCount++;
    else if (d < spotDistance[kSlots - 2])
      at = kSlots - 2;
    else
      continue;
    spots[at] = l;
    spotDistance[at] = d;
    // Moves the newcomer forward past farther ones. With places holding 5 and 9, a spot at 3
    // replaces the 9 and then swaps with the 5, leaving 3 and 5.
    for (; at > 0 && spotDistance[at - 1] > spotDistance[at]; --at) {
      std::swap(spots[at], spots[at - 1]);
      std::swap(spotDistance[at], spotDistance[at - 1]);
    }
  }
  if (sun) {
    slots_[count_].light = sun;
    fitDirectional(slots_[count_], view, q.shadowDistance, q.shadowResolution);
    // The spread is set after fitting because the fit assigns params as a whole, with y at zero.
    slots_[count_++].params.y = spreadOf(*sun, q);
  }
  // Spot maps are half the size: they cover a cone rather than the whole view.
  for (int i = 0; i < spotCount; ++i) {
    slots_[count_].light = spots[i];
    // A resolution of 2048 gives spots 1024; the floor of 256 takes over below 512.
    fitSpot(slots_[count_], std::max(q.shadowResolution / 2, 256));
    slots_[count_++].params.y = spreadOf(*spots[i], q);
  }
  return count_;
}

// Covers the view up to the shadow distance with a sphere centred halfway along it and reaching
// the far corners. For d = 40, a 90 degree field and a square aspect, h and w are 40 and the
// radius is the root of 400 + 1600 + 1600, which is 60. A sphere keeps its size as the camera
// turns, so the texel size stays constant, which the snapping below relies on.
void ShadowMaps::fitDirectional(Slot& s, const ShadowView& v, float distance, int size) {
  float d = std::min(distance, v.farClip);
  float h = d * std::tan(v.fieldOfView * 0.5f * kDegToRad), w = h * v.aspect;
  float radius = std::sqrt(d * d * 0.25f + h * h + w * w);
  Vector3 center = v.position + v.forward * (d * 0.5f);
  // The conjugate of a unit quaternion is its inverse, so this turns world directions into the
  // light's axes.
  glm::mat4 rotation = glm::mat4_cast(glm::conjugate(s.light->object()->rotation().glm()));
  glm::vec3 c(rotation * glm::vec4(center.glm(), 1.0f));
  // Whole texels: the map follows the camera without its shadow edges crawling.
  float texel = 2 * radius / static_cast<float>(size);
  // With texels of 0.1, a centre at 3.27 snaps to 3.2. This has to happen in the light's axes,
  // where the texel grid lies.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Puts depth 0 at kBehind in front of the sphere, so a radius of 60 spans depths from 0 to 170.
  glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(-c.x, -c.y, -(c.z - radius - kBehind))) * rotation;
  s.viewProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + kBehind) * view;
  s.params = {1.0f / static_cast<float>(size), 0, texel * 1.5f, 0};
  s.directional = true;
  s.view = view;
  s.halfWidth = radius;
  s.depth = 2 * radius + kBehind;
  fitCasterPlanes(s, v, d);
  ensureStorage(s, size);
}

// Collects the sides of the view volume beyond which a caster cannot shade anything inside. Under
// a sun shining straight down on a level camera, the lower plane is kept and drops casters below
// the view, while the upper one is skipped because shadows fall in through it.
void ShadowMaps::fitCasterPlanes(Slot& s, const ShadowView& v, float distance) {
  float tanV = std::tan(v.fieldOfView * 0.5f * kDegToRad), tanH = tanV * v.aspect;
  const Vector3 inward[6] = {(v.right + v.forward * tanH).normalized(), (v.forward * tanH - v.right).normalized(),
                             (v.up + v.forward * tanV).normalized(),    (v.forward * tanV - v.up).normalized(),
                             v.forward,                                 -v.forward};
  const Vector3 through[6] = {v.position, v.position, v.position, v.position, v.position, v.position + v.forward * distance};
  Vector3 light = s.light->object()->forward();
  s.casterPlaneCount = 0;
  for (int i = 0; i < 6; ++i) {
    // Where the light crosses a plane into the view, a caster beyond it still shades what is inside.
    if (Vector3::dot(inward[i], light) > 0) continue;
    // Stored so that a point's dot product plus w is its signed distance, positive on the inner
    // side; this needs normals of unit length.
    s.casterPlanes[s.casterPlaneCount++] = {inward[i].x, inward[i].y, inward[i].z, -Vector3::dot(inward[i], through[i])};
  }
}

// The map is 5 degrees wider than the cone, which leaves room at the rim for the filter taps and
// the normal offset. The upper clamp keeps the tangent finite.
void ShadowMaps::fitSpot(Slot& s, int size) {
  const SceneObject& o = *s.light->object();
  float angle = std::clamp(s.light->spotAngle + 5, 1.0f, 170.0f);
  glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), o.position().glm()) * glm::mat4_cast(o.rotation().glm()));
  float range = std::max(s.light->range, 0.1f);
  s.viewProjection = glm::perspectiveLH_NO(glm::radians(angle), 1.0f, std::min(0.05f, range * 0.5f), range) * view;
  // A texel widens with the distance from the light.
  float texelPerMetre = 2 * std::tan(angle * 0.5f * kDegToRad) / static_cast<float>(size);
  // The offset is one and a half texels per metre of distance. At 90 degrees and size 1024 a texel
  // is about 0.002 wide at one metre, so the offset is about 0.003 there and 0.03 at ten metres.
  s.params = {1.0f / static_cast<float>(size), 0, 0, texelPerMetre * 1.5f};
  s.directional = false;
  s.reachCenter = o.position();
  s.reachRadius = range;
  ensureStorage(s, size);
}

// Tests a bounding sphere and errs towards keeping it: a spot is checked against the ball of its
// range rather than its cone, so some casters are drawn without effect but none that matter are
// lost.
bool ShadowMaps::reaches(int slot, Vector3 center, float radius) const {
  const Slot& s = slots_[slot];
  if (!s.directional) return Vector3::distance(center, s.reachCenter) <= s.reachRadius + radius;
  glm::vec3 p(s.view * glm::vec4(center.glm(), 1.0f));
  float edge = s.halfWidth + radius;
  if (std::abs(p.x) > edge || std::abs(p.y) > edge || p.z < -radius || p.z > s.depth + radius) return false;
  for (int i = 0; i < s.casterPlaneCount; ++i)
    if (glm::dot(glm::vec3(s.casterPlanes[i]), center.glm()) + s.casterPlanes[i].w < -radius) return false;
  return true;
}

// Reallocates only when the size changes, so a steady plan costs no GL calls here. When it does
// run, the slot's framebuffer stays bound, and the caller has to bind its own target again.
void ShadowMaps::ensureStorage(Slot& s, int size) {
  if (s.texture && s.size == size) return;
  if (!s.texture) {
    glGenTextures(1, &s.texture);
    glGenFramebuffers(1, &s.framebuffer);
  }
  s.size = size;
  glBindTexture(GL_TEXTURE_2D, s.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering of compared depths is the 2 x 2 percentage-closer filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes texture reads return the result of comparing depths, as sampler2DShadow requires; LEQUAL
  // gives 1 where the surface is no farther than the stored caster.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.texture, 0);
  GLenum none = GL_NONE;
  // There is no colour attachment, and desktop GL may call the framebuffer incomplete if a draw or
  // read buffer still names one.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void ShadowMaps::beginSlot(int slot) {
  const Slot& s = slots_[slot];
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glViewport(0, 0, s.size, s.size);
  // The clear below has no effect while depth writes are masked off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

// Stops at count_ because later slots may still hold lights from an earlier plan. The -1 is what
// the shader reads as no shadow.
int ShadowMaps::slotOf(const Light* light) const {
  for (int i = 0; i < count_; ++i)
    if (slots_[i].light == light) return i;
  return -1;
}

void ShadowMaps::bindTextures(int firstUnit) const {
  // Unused samplers still point at a depth texture, so no unit is read with the wrong kind.
  for (int i = 0; i < kSlots; ++i) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(firstUnit + i));
    glBindTexture(GL_TEXTURE_2D, slots_[i < count_ ? i : 0].texture);
  }
}

// The target program must be in use. Values are gathered into local arrays so that each uniform
// array goes up in one call, indexed like the slots.
void ShadowMaps::setUniforms(GLint count, GLint matrices, GLint params, GLint origins) const {
  glm::mat4 m[kSlots];
  glm::vec4 p[kSlots];
  glm::vec3 o[kSlots];
  for (int i = 0; i < count_; ++i) {
    // Mapping to texture space before the divide by w is sound because the shift is scaled by w as
    // well: a clip x of -w becomes 0 and one of w stays w.
    m[i] = kToTexture * slots_[i].viewProjection;
    p[i] = slots_[i].params;
    o[i] = slots_[i].light->object()->position().glm();
  }
  glUniform1i(count, count_);
  glUniformMatrix4fv(matrices, count_, GL_FALSE, glm::value_ptr(m[0]));
  glUniform4fv(params, count_, glm::value_ptr(p[0]));
  glUniform3fv(origins, count_, glm::value_ptr(o[0]));
}

}  // namespace gloam
