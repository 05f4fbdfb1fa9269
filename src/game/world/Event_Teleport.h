#pragma once
// Moves the player elsewhere behind a quick blink, for good or, with a timer, as a vision from
// which the player comes back to the exact spot.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"

namespace gloam {

class Player;

class Event_Teleport : public Behaviour {
 public:
  Ref<SceneObject> _Target;
  bool _StaticY = false;
  float Timer = 0;
  bool _Active = false;
  Vector3 _OriginalPosition;

  void Action();

 protected:
  void onStart() override;

 private:
  Sequence Teleport();
  Ref<SceneObject> playerObject_;
  Ref<Player> player_;
};

}  // namespace gloam
