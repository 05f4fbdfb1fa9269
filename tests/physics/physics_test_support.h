#pragma once
// Scenes built in code for the physics tests: boxes, spheres, a controller, and a behaviour that
// notes the physics callbacks it hears.
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/world.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_types.h"

namespace gloam::test {

SceneObject* box(World& w, const std::string& name, Vector3 position, Vector3 size, bool trigger = false);
SceneObject* ramp(World& w, const std::string& name, Vector3 position, float degrees, Vector3 size);
CharacterController* controller(World& w, Vector3 feet);

// Notes "enter:Other", "stay:Other", "exit:Other", "collide:Other", "hit:Other".
class PhysicsListener : public Behaviour {
 public:
  std::vector<std::string> heard;
  std::vector<Collision> collisions;
  std::vector<ControllerHit> hits;
  int count(const std::string& entry) const;

 protected:
  void onTriggerEnter(Collider& other) override { heard.push_back("enter:" + other.object()->name); }
  void onTriggerStay(Collider& other) override { heard.push_back("stay:" + other.object()->name); }
  void onTriggerExit(Collider& other) override { heard.push_back("exit:" + other.object()->name); }
  void onCollisionEnter(const Collision& c) override {
    heard.push_back("collide:" + c.object->name);
    collisions.push_back(c);
  }
  void onControllerHit(const ControllerHit& hit) override {
    heard.push_back("hit:" + hit.object->name);
    hits.push_back(hit);
  }
};

}  // namespace gloam::test
