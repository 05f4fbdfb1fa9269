#pragma once
// Something that goes away when an interactable's lock opens: a padlock, a chain, a board.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Interactable_UnlockRemove : public Behaviour {
 public:
  Ref<SceneObject> _RemoveObject;

  void Action();
};

}  // namespace gloam
