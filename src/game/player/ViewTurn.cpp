#include "game/player/ViewTurn.h"

#include "game/player/Player.h"

namespace gloam {

void ViewTurn::attach(SceneObject& camera) {
  Player* player = camera.getComponentInParent<Player>();
  yawObject_ = player ? player->object() : camera.root();
  pitchObject_ = camera.parent() ? camera.parent() : &camera;
  // Euler angles come in 0..360; looking up is a negative pitch.
  const float x = pitchObject_->localEulerAngles().x;
  pitch_ = x > 180 ? x - 360 : x;
}

void ViewTurn::turn(float right, float up, float minPitch, float maxPitch) {
  SceneObject* yaw = yawObject_;
  SceneObject* tilt = pitchObject_;
  if (!yaw || !tilt) return;
  yaw->rotate({0, right, 0}, true);
  // Looking up is a smaller (more negative) pitch.
  pitch_ = mathf::clamp(pitch_ - up, minPitch, maxPitch);
  const Vector3 e = tilt->localEulerAngles();
  tilt->setLocalEulerAngles({pitch_, e.y, e.z});
}

}  // namespace gloam
