#include "game/player/MouseLook.h"

#include "game/player/Player.h"
#include "runtime/content/registry.h"
#include "runtime/input/input.h"

namespace gloam {

void MouseLook::onCreate() {
  Player* player = object()->getComponentInParent<Player>();
  yawObject_ = player ? player->object() : object()->root();
  pitchObject_ = object()->parent() ? object()->parent() : object();
  // Euler angles come in 0..360; looking up is a negative pitch.
  float x = pitchObject_->localEulerAngles().x;
  pitch_ = x > 180 ? x - 360 : x;
}

void MouseLook::onFrame() {
  SceneObject* yaw = yawObject_;
  SceneObject* tilt = pitchObject_;
  if (!yaw || !tilt) return;
  yaw->rotate({0, Input::axisRaw("Mouse X") * sensitivity, 0}, true);
  // Moving the mouse up looks up, which is a smaller (more negative) pitch.
  pitch_ = mathf::clamp(pitch_ - Input::axisRaw("Mouse Y") * sensitivity, minPitch, maxPitch);
  Vector3 e = tilt->localEulerAngles();
  tilt->setLocalEulerAngles({pitch_, e.y, e.z});
}

GLOAM_REGISTER(MouseLook) {
  type.base<Behaviour>()
      .field("sensitivity", &MouseLook::sensitivity)
      .field("minPitch", &MouseLook::minPitch)
      .field("maxPitch", &MouseLook::maxPitch);
}

}  // namespace gloam
