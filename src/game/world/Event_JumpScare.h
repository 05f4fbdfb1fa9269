#pragma once
// Flashes a hidden picture (or any object) for a moment when its trigger fires.
#include "runtime/core/behaviour.h"

namespace gloam {

class Event_JumpScare : public Behaviour {
 public:
  Ref<SceneObject> _TargetObject;
  float _time = 1;
  float _delay = 0;

  void Action();

 protected:
  void onStart() override;

 private:
  Sequence Scare();
};

}  // namespace gloam
