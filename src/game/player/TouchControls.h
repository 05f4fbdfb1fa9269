#pragma once
// The layout of the touchscreen controls: the joystick, the action button and the run button,
// shown or hidden by what the player is doing. Also hands the joystick's value to the player's
// touch movement every frame it is held.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class TouchControls : public Behaviour {
 public:
  Ref<SceneObject> _LeftStick;
  Ref<SceneObject> _Fire1;
  Ref<SceneObject> _Fire2;

  void Mode_Standard();
  void Mode_Interact();
  void Mode_Watching();

 protected:
  void onCreate() override;

 private:
  void takeChildren();
  void show(bool stick, bool action, bool run);
  void connectJoystick();
};

}  // namespace gloam
