#pragma once
// Movement for the touchscreen mode: the on-screen joystick reports its value every frame it is
// held, and the value is cleared after each frame so letting go stops the player at once.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class RBCharacterController;

class TouchMovement : public Behaviour {
 public:
  bool active = true;
  Vector2 axis;
  // Bound in the content for reference only; the joystick drives GrabSpeed itself.
  Ref<SceneObject> myJoystick;

  void GrabSpeed(Vector2 newAxis);
  void StartRun();
  void StopRun();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Ref<RBCharacterController> controller_;
};

}  // namespace gloam
