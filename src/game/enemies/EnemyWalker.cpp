#include "game/enemies/EnemyWalker.h"

#include <algorithm>

#include "runtime/animation/animator.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

namespace {
constexpr float kArrival = 0.05f;
}  // namespace

void EnemyWalker::onStart() {
  if (!myAnim) myAnim = getComponent<Animator>();
  const Vector3 own = object()->position();
  const Vector3 target = targetTrans ? targetTrans->position() : own;
  fixedTargetPos = {target.x, own.y, target.z};
}

void EnemyWalker::onFixedStep() {
  if (arrived_) return;
  SceneObject* figure = object();
  const Vector3 toTarget = fixedTargetPos - figure->position();
  if (toTarget.sqrMagnitude() > 1e-12f) figure->setForward(toTarget);
  if (myAnim) myAnim->play("walk");
  // A step never carries the figure past the point: at a high speed it would turn back and forth
  // around it without ever arriving.
  const float step = std::min(walkSpeed * Time::deltaTime(), toTarget.magnitude());
  figure->setPosition(figure->position() + figure->forward() * step);
  if ((fixedTargetPos - figure->position()).magnitude() > kArrival) return;
  arrived_ = true;
  // The figure is expected below a container that goes with it; a figure placed alone goes by itself.
  destroy(figure->parent() ? figure->parent() : figure);
}

GLOAM_REGISTER(EnemyWalker) {
  type.base<Behaviour>()
      .field("targetTrans", &EnemyWalker::targetTrans)
      .field("fixedTargetPos", &EnemyWalker::fixedTargetPos)
      .field("walkSpeed", &EnemyWalker::walkSpeed)
      .field("myAnim", &EnemyWalker::myAnim);
}

}  // namespace gloam
