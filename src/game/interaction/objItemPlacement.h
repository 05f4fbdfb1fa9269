#pragma once
// A place for an inventory item: the action that uses the item here keeps it, takes it out of the
// inventory's hands and glides it onto its spot under this object. The spot is then no longer
// interactable.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class Interactable;
class MeshRenderer;

class objItemPlacement : public Behaviour {
 public:
  Ref<SceneObject> item;
  Vector3 placePosition;
  Vector3 placeRotation;
  float lerpSpeed = 1.7f;
  float timeTakenDuringLerp = 1;
  Vector3 _startPosition;
  Vector3 _endPosition;
  Vector3 _startRotation;
  Vector3 _endRotation;
  float _timeStartedLerping = 0;
  bool _isLerping = false;
  Ref<MeshRenderer> _renderer;
  Ref<Component> _objItem;
  Ref<Interactable> _interact;

  void Action();

 protected:
  void onStart() override;
  void onFixedStep() override;
};

}  // namespace gloam
