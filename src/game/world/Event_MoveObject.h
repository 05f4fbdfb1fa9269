#pragma once
// Lets an object fall: gives it a physics body and pushes it once, for one physics step, along
// one of its own axes.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"

namespace gloam {

// Which way the push goes; when several are set, the last in this order wins.
struct Direction {
  bool forward = false;
  bool back = false;
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
};

class Event_MoveObject : public Behaviour {
 public:
  Ref<SceneObject> _TargetObject;
  float _MovePower = 0;
  Direction selectDirection;
  Vector3 _Direction;

  void Action();

 protected:
  void onStart() override;
};

}  // namespace gloam
