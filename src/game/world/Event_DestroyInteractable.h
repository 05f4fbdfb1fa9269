#pragma once
// Removes an interactable (its icon and object, Interactable::Destroy) when its host fires.
#include "runtime/core/behaviour.h"

namespace gloam {

class Interactable;

class Event_DestroyInteractable : public Behaviour {
 public:
  Ref<Interactable> _Interactable;

  void Action();
};

}  // namespace gloam
