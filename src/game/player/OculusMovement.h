#pragma once
// Movement for the headset mode: the hand-held controller's touchpad moves the player, a click at
// its left or right edge snap-turns the head by 45 degrees behind a short blink, and a click
// elsewhere toggles running.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"
#include "runtime/core/sequence.h"

namespace gloam {

class Player;
class RBCharacterController;

class OculusMovement : public Behaviour {
 public:
  bool active = true;
  bool _isRunning = false;
  bool wait = false;
  Vector3 _Movement;

  Sequence SnapTurn(float degrees);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Vector3 touchpadInput();
  void toggleRunning();

  Ref<RBCharacterController> controller_;
  Ref<Player> player_;
};

}  // namespace gloam
