#pragma once
// A simulated body: the colliders on its object and its children move with it as one. A dynamic
// body's pose comes from the simulation; a kinematic one follows its object and pushes others.
#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/math.h"
#include "runtime/physics/physics_types.h"

namespace gloam {

class PhysicsWorld;
struct PhysicsProxy;

class PhysicsBody : public Component {
 public:
  enum Freeze : int {
    FreezePositionX = 1, FreezePositionY = 2, FreezePositionZ = 4,
    FreezeRotationX = 8, FreezeRotationY = 16, FreezeRotationZ = 32,
    FreezePosition = 7, FreezeRotation = 56,
  };

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Freeze flags.
  int constraints = 0;

  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vector3 v);
  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  bool isSleeping() const;
  void wakeUp();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  PhysicsProxy* proxy_ = nullptr;
};

}  // namespace gloam
