#pragma once
// Walks a figure straight and level to a point, playing its walk, and removes it there together
// with the container object it sits in. Used for scripted scares; it never fights.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class Animator;

class EnemyWalker : public Behaviour {
 public:
  Ref<SceneObject> targetTrans;
  Vector3 fixedTargetPos;
  float walkSpeed = 2;
  Ref<Animator> myAnim;

 protected:
  void onStart() override;
  void onFixedStep() override;

 private:
  bool arrived_ = false;
};

}  // namespace gloam
