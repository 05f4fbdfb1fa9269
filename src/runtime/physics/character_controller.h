#pragma once
// An upright capsule moved by the game, not by the simulation: each move sweeps the capsule
// through the scene, slides along walls and walkable slopes, climbs steps up to stepOffset and
// reports what it touched. The object's own pose is the truth: teleports and moving parents carry
// the controller along.
#include <vector>

#include "runtime/physics/collider.h"

namespace gloam {

class CharacterController : public Collider {
 public:
  float height = 2;
  float radius = 0.5f;
  Vector3 center;
  float stepOffset = 0.3f;
  // Steepest walkable slope, in degrees.
  float slopeLimit = 45;
  // The gap kept between the capsule and what it touches.
  float skinWidth = 0.08f;

  CollisionFlags move(Vector3 motion);
  bool isGrounded() const { return flags_.grounded; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Of the last move.
  Vector3 velocity() const { return velocity_; }
  ShapeDesc shape() const override;
  // It moves the object it sits on.
  bool keepsObjectStill() const override { return false; }

 private:
  CollisionFlags flags_;
  Vector3 velocity_;
  std::vector<ControllerHit> hits_;
  std::vector<ControllerHit> delivering_;
  bool dispatching_ = false;
};

}  // namespace gloam
