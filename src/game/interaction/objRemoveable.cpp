/*
 * Frees an object from its place and lets it drop with its collider off, then deactivates it after
 * 1.5 seconds.
 */
#include "game/interaction/objRemoveable.h"

#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_body.h"

namespace gloam {

void objRemoveable::onStart() {
  myCol = getComponent<Collider>();
  myRB = getComponent<PhysicsBody>();
  // If either component is missing, only this behaviour is removed; the object itself stays.
  if (myCol && myRB) return;
  Log::write("Component is missing on Item!");
  destroy(this);
}

// Without its collider the object falls through the floor, out of sight.
void objRemoveable::Action() {
  if (!myCol || !myRB) return;
  // A kinematic body ignores gravity and a sleeping one is not simulated, so both states must end
  // before it can fall.
  myRB->isKinematic = false;
  myRB->wakeUp();
  myCol->setEnabled(false);
  startSequence(FallAway());
}

Sequence objRemoveable::FallAway() {
  co_await seconds(kHideAfter);
  object()->setActive(false);
}

GLOAM_REGISTER(objRemoveable) { type.base<Behaviour>().method("Action", &objRemoveable::Action); }

}  // namespace gloam
