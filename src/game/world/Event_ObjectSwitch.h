#pragma once
// Switches an object on or off when its host fires.
#include "runtime/core/behaviour.h"

namespace gloam {

class Event_ObjectSwitch : public Behaviour {
 public:
  Ref<SceneObject> _TargetObject;
  bool _State = true;

  void Action();
};

}  // namespace gloam
