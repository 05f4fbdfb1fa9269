/*
 * Reads the controller's touchpad each frame and hands a movement vector to the character
 * controller; the frame in which a click begins also chooses between a snap turn and a change of
 * pace. During a snap turn the wait flag makes the input read as zero, so no second turn can start
 * from the pad until the blink is over.
 */
#include "game/player/OculusMovement.h"

#include "game/player/Player.h"
#include "game/player/RBCharacterController.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/xr/xr.h"

namespace gloam {

namespace {

constexpr float kSnapAngle = 45;
// Equals the fast eye fade in Player, 0.1 seconds. A shorter wait would turn the head before the
// view is dark.
constexpr float kBlink = 0.1f;

// Small offsets read as the centre and the outer ring as the full edge, so a thumb resting near
// an edge of the pad still counts as a turn.
float deadZoned(float v) {
  // A raw 0.05 gives 0, 0.3 stays 0.3 and 0.6 gives exactly 1, which is why touchpadInput can test
  // for an edge with ==.
  if (v > -0.1f && v < 0.1f) return 0;
  if (v > 0.55f) return 1;
  if (v < -0.55f) return -1;
  return v;
}

}  // namespace

void OculusMovement::onStart() {
  controller_ = object()->getComponent<RBCharacterController>();
  player_ = object()->getComponentInParent<Player>();
}

void OculusMovement::onFrame() {
  RBCharacterController* controller = controller_.get();
  // This test also covers toggleRunning, which uses controller_ unchecked and is reached only
  // through the call below.
  if (!controller || !controller->active) return;
  _Movement = touchpadInput();
  if (controller->enabled()) controller->Move(_Movement);
}

Vector3 OculusMovement::touchpadInput() {
  const HeadsetController* pad = XR::controller();
  if (!active || wait || !pad) return {};
  const HeadsetController::Button& click = pad->touchpadClick();
  if (!click.held && !click.down) return {};
  const Vector2 raw = pad->touchpad();
  const float x = deadZoned(raw.x), y = deadZoned(raw.y);
  if (click.down) {
    if (x == -1)
      startSequence(SnapTurn(-kSnapAngle));
    else if (x == 1)
      startSequence(SnapTurn(kSnapAngle));
    else
      toggleRunning();
  }
  return {x, y, 0};
}

void OculusMovement::toggleRunning() {
  if (_isRunning)
    controller_->WalkSpeed();
  else
    controller_->RunSpeed();
  _isRunning = !_isRunning;
}

Sequence OculusMovement::SnapTurn(float degrees) {
  wait = true;
  if (Player* p = player_.get()) p->CloseEyesFast();
  co_await seconds(kBlink);
  SceneObject* cam = World::current().findWithTag("MainCamera");
  if (SceneObject* head = cam ? cam->parent() : nullptr) {
    Vector3 e = head->localEulerAngles();
    e.y += degrees;
    head->setLocalEulerAngles(e);
  }
  if (Player* p = player_.get()) p->OpenEyesFast();
  co_await seconds(kBlink);
  wait = false;
  co_await nextFrame();
}

GLOAM_REGISTER(OculusMovement) {
  type.base<Behaviour>()
      .field("active", &OculusMovement::active)
      .field("_isRunning", &OculusMovement::_isRunning)
      .field("wait", &OculusMovement::wait)
      .field("_Movement", &OculusMovement::_Movement);
}

}  // namespace gloam
