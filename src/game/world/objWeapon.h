#pragma once
// A weapon lying in the level: acted on through its interactable, it glides into the player's
// item tray and rests there.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"

namespace gloam {

class Collider;
class Renderer;

class objWeapon : public Behaviour {
 public:
  Vector3 flytoPos;
  Vector3 pickupRotation;
  float lerpSpeed = 1.7f;
  float timeTakenDuringLerp = 1;
  bool _isLerping = false;
  Vector3 _startPosition, _endPosition, _startRotation, _endRotation;
  float _timeStartedLerping = 0;

  void Action();
  void DestroyThisItem();

 protected:
  void onStart() override;
  void onFixedStep() override;

 private:
  Sequence FlyToTray();
  Sequence RemoveRoutine();
  Ref<Renderer> renderer_;
  Ref<Collider> collider_;
};

}  // namespace gloam
