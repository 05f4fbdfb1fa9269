#pragma once
// Places the reticle's root on the first surface along the view ray, scaled with the distance so
// that the sight keeps its apparent size. The root's parent follows the camera; local z is the view
// direction.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/physics/physics_types.h"

namespace gloam {

class ReticleSprite;

class Reticle : public Behaviour {
 public:
  Vector3 _OriginalPosition;
  Vector3 _IdleScale{1, 1, 1};
  float _MinRayDistance = 0.5f;
  float _MaxRayDistance = 0;
  int layerMask = 0;
  bool _active = true;
  RaycastHit _Hit;
  Ref<ReticleSprite> _ReticleSprite;

  void ShowReticle();
  void HideReticle();

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  void place(Vector3 localPosition, float distance);
};

}  // namespace gloam
