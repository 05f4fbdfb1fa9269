#pragma once
// Turns the two-axis movement input of the control modes into motion of the capsule controller,
// along the camera's heading, with a speed limit that switches or fades between walking and
// running, a constant downward pull, a frozen state, and platforms that carry the player along.
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class Camera;
class CharacterController;
class Collider;

class RBCharacterController : public Behaviour {
 public:
  bool active = true;
  float _acceleration = 5;
  float _maxSpeed = 2.9f;
  float _addMaxSpeedRun = 0.7f;
  float _walkSpeed = 2.9f;
  float _runSpeed = 3.6f;
  float _actMaxSpeed = 2.9f;
  float GroundDistance = 0.2f;
  // Layers that count as ground; the level content sets it ("Default" until then).
  int Ground = 1;
  Ref<CharacterController> _CC;
  // x sideways (right positive), y forward; z is not read.
  Vector3 _MoveInput;
  bool _isGrounded = true;
  // Fixed in the world at creation: it does not follow the player.
  Vector3 _GroundCheckPosition;
  // A constant vertical speed, units per second: a pull that does not accelerate.
  float _Gravity = -200;
  bool _onPlatform = false;
  SequenceHandle FadeSpeedRoutine;
  // Damped sideways and backward movement (VR gamepad and headset modes).
  bool _dampXMovement = false;

  void Move(Vector3 _NewInput);
  void SetSpeed(float NewSpeed);
  void RunSpeed();
  void WalkSpeed();
  // Fades the limit towards the walking speed (walkSpeed set) or the running speed over aTime seconds.
  void FadeToSpeed(bool walkSpeed, float aTime);
  void Enable();
  void Disable();

  Sequence FadeSpeed(float aValue, float aTime);

 protected:
  void onCreate() override;
  void onFrame() override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void stopSpeedFade();
  bool groundBelow();
  Vector3 limitedVelocity() const;
  Vector3 alongCameraHeading(Vector3 v);

  std::vector<Collider*> groundHits_;
  // The main camera, looked up again only when it is gone or switched off.
  Ref<Camera> camera_;
};

}  // namespace gloam
