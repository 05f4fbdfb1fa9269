#include "game/player/OculusGamepadCheck.h"

#include "runtime/content/registry.h"
#include "runtime/xr/xr.h"

namespace gloam {

void OculusGamepadCheck::onStart() { setShown(true); }

void OculusGamepadCheck::onFrame() {
  const HeadsetController* controller = XR::controller();
  setShown(!(controller && controller->connected()));
}

// Switches the hint only on a change, so content may hide it by other means in between.
void OculusGamepadCheck::setShown(bool shown) {
  if (_ShowText == shown) return;
  _ShowText = shown;
  if (SceneObject* hint = _Text.get()) hint->setActive(shown);
}

GLOAM_REGISTER(OculusGamepadCheck) {
  type.base<Behaviour>().field("_Text", &OculusGamepadCheck::_Text).field("_ShowText", &OculusGamepadCheck::_ShowText);
}

}  // namespace gloam
