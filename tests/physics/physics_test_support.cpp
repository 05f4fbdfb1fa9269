/*
 * Builds static boxes, ramps and a character controller in a world for tests, and counts what a
 * listener heard. A ramp is a tilted box, so both share one collider setup.
 */
#include "physics_test_support.h"

#include <algorithm>

namespace gloam::test {

SceneObject* box(World& w, const std::string& name, Vector3 position, Vector3 size, bool trigger) {
  SceneObject* o = w.createObject(name);
  o->isStatic = true;
  o->setPosition(position);
  auto* c = o->addComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  // Fields set after the collider joined the world: flip it off and on so it takes them.
  c->setEnabled(false);
  c->setEnabled(true);
  return o;
}

SceneObject* ramp(World& w, const std::string& name, Vector3 position, float degrees, Vector3 size) {
  SceneObject* o = box(w, name, position, size);
  o->setRotation(Quaternion::euler(-degrees, 0, 0));
  return o;
}

// The centre 1 up and the height of 2 span y 0 to 2 above the object, so its position is the feet.
CharacterController* controller(World& w, Vector3 feet) {
  SceneObject* o = w.createObject("Player");
  o->setPosition(feet);
  auto* cc = o->addComponent<CharacterController>();
  cc->height = 2;
  cc->radius = 0.5f;
  cc->center = {0, 1, 0};
  cc->skinWidth = 0.02f;
  cc->setEnabled(false);
  cc->setEnabled(true);
  return cc;
}

int PhysicsListener::count(const std::string& entry) const {
  // Matches whole strings: "enter:Zone" does not count "stay:Zone".
  return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
}

}  // namespace gloam::test
