#pragma once
// The shadow maps of the OpenGL backend: which lights cast shadows into a view, each one's
// light-space projection, and one depth texture per slot, sampled with depth comparison
// (sampler2DShadow, valid in OpenGL ES 3.0 too).
#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "runtime/core/math.h"

namespace gloam {

class Light;
class RenderSystem;

// The part of a camera that the directional light's map is fitted to.
struct ShadowView {
  Vector3 position, forward, right, up;
  float fieldOfView = 60, aspect = 1, farClip = 1000;
};

class ShadowMaps {
 public:
  // The directional light and two spot lights; more spot maps cost a scene pass each.
  static constexpr int kSlots = 3;

  ShadowMaps() = default;
  ~ShadowMaps();
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;

  // Picks the view's casting lights and fits their projections; the number of slots in use.
  int plan(const RenderSystem& scene, const ShadowView& view);
  int count() const { return count_; }
  const glm::mat4& lightViewProjection(int slot) const { return slots_[slot].viewProjection; }
  // Whether a caster (a bounding sphere) can be in slot's map, to skip those that cannot.
  bool reaches(int slot, Vector3 center, float radius) const;
  // Makes slot's map the cleared depth target; its casters are drawn next.
  void beginSlot(int slot);
  // The slot of a light in the current plan, or -1.
  int slotOf(const Light* light) const;
  // Binds the maps to units firstUnit, firstUnit + 1, ...
  void bindTextures(int firstUnit) const;
  // Sets the slot count, texture-space matrices, filter parameters and light positions of the
  // program in use.
  void setUniforms(GLint count, GLint matrices, GLint params, GLint origins) const;

 private:
  struct Slot {
    const Light* light = nullptr;
    glm::mat4 viewProjection{1.0f};
    // Sampling: texel size in uv, tap spread in texels (0: one tap), normal offset in metres, and
    // that offset per metre from the light (perspective maps).
    glm::vec4 params{0};
    // The map's box in the sun's view (half width, depth), or the sphere a spot light reaches.
    bool directional = false;
    glm::mat4 view{1.0f};
    float halfWidth = 0, depth = 0;
    // Planes of the camera's view (inward normal, distance) that a sun's caster must not be
    // wholly outside of.
    glm::vec4 casterPlanes[6];
    int casterPlaneCount = 0;
    Vector3 reachCenter;
    float reachRadius = 0;
    GLuint texture = 0, framebuffer = 0;
    int size = 0;
  };

  void fitDirectional(Slot& slot, const ShadowView& view, float distance, int size);
  void fitSpot(Slot& slot, int size);
  void fitCasterPlanes(Slot& slot, const ShadowView& view, float distance);
  void ensureStorage(Slot& slot, int size);

  Slot slots_[kSlots];
  int count_ = 0;
};

}  // namespace gloam
