#pragma once
// Level content marks a place to crouch with this; its interactable does all the object does.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class objCrouch : public Behaviour {
 public:
  Ref<SceneObject> CrouchPosition;
  Ref<SceneObject> StandPosition;
  bool modifyYPositionForCrouch = false;
  bool modifyYPositionForStand = false;
};

}  // namespace gloam
