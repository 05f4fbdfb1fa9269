#pragma once
// A light. Each object is lit by the eight lights that reach it most.
#include "runtime/core/component.h"
#include "runtime/core/math.h"

namespace gloam {

enum class LightType { Directional, Point, Spot };
// Hard shadows keep a sharp edge; soft ones are filtered wider where the quality level allows.
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  // full cone angle, degrees
  // Baked lights are part of precomputed lighting; the renderer still draws them live.
  bool baked = false;
  // Only lights with shadows cast them, and only from quality level 1: the brightest
  // directional one and the spot lights nearest the camera.
  LightShadows shadows = LightShadows::None;

  // How much of the light reaches a world point (0..1 times intensity), before the surface angle.
  float reachAt(Vector3 point) const;
  // The most that may reach into the box along the axes: what reaches its nearest point by range
  // (a spot's cone may miss that point and still fall on the rest), none where a spot's cone misses
  // the sphere round the box.
  float reachIntoBox(Vector3 min, Vector3 max) const;
  bool keepsObjectStill() const override { return true; }

 private:
  float reachByRangeAt(Vector3 point) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gloam
