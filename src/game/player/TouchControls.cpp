#include "game/player/TouchControls.h"

#include "game/player/TouchMovement.h"
#include "runtime/content/registry.h"
#include "runtime/ui/touch_joystick.h"

namespace gloam {

namespace {

SceneObject* childOrNull(const SceneObject& parent, int index) {
  return index < parent.childCount() ? parent.child(index) : nullptr;
}

void setShown(const Ref<SceneObject>& part, bool shown) {
  if (SceneObject* o = part.get()) o->setActive(shown);
}

}  // namespace

void TouchControls::Mode_Standard() { show(true, true, true); }

void TouchControls::Mode_Interact() { show(true, true, true); }

void TouchControls::Mode_Watching() { show(false, true, false); }

void TouchControls::onCreate() {
  takeChildren();
  connectJoystick();
}

// The layout may be switched before the controls are first shown, so the parts are taken on demand.
void TouchControls::takeChildren() {
  if (_LeftStick) return;
  // Child number 1 belongs to the package's own layout and is left alone.
  _LeftStick = childOrNull(*object(), 0);
  _Fire1 = childOrNull(*object(), 2);
  _Fire2 = childOrNull(*object(), 3);
}

void TouchControls::show(bool stick, bool action, bool run) {
  takeChildren();
  setShown(_LeftStick, stick);
  setShown(_Fire1, action);
  setShown(_Fire2, run);
}

// The joystick reports a two-axis value, which event lists cannot carry, so the link is made here.
void TouchControls::connectJoystick() {
  SceneObject* stick = _LeftStick.get();
  TouchJoystick* joystick = stick ? stick->getComponent<TouchJoystick>() : nullptr;
  TouchMovement* movement = object()->getComponentInParent<TouchMovement>();
  if (!joystick || !movement) return;
  joystick->addListener([target = Ref<TouchMovement>(movement)](Vector2 value) {
    if (TouchMovement* m = target.get()) m->GrabSpeed(value);
  });
}

GLOAM_REGISTER(TouchControls) {
  type.base<Behaviour>()
      .field("_LeftStick", &TouchControls::_LeftStick)
      .field("_Fire1", &TouchControls::_Fire1)
      .field("_Fire2", &TouchControls::_Fire2)
      .method("Mode_Standard", &TouchControls::Mode_Standard)
      .method("Mode_Interact", &TouchControls::Mode_Interact)
      .method("Mode_Watching", &TouchControls::Mode_Watching);
}

}  // namespace gloam
