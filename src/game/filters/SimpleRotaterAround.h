#pragma once
// Swings its object every physics step by `Angle` degrees about the axis `Around` through the
// position of `ToRotateAround`.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class SimpleRotaterAround : public Behaviour {
 public:
  Vector3 Around;
  float Angle = 0;
  Ref<SceneObject> ToRotateAround;

 protected:
  void onFixedStep() override;
};

}  // namespace gloam
