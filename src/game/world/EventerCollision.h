#pragma once
// The sensor of a trigger that the player walks into: its trigger volume arms the Eventer on its
// object or above it while the player is inside.
#include "runtime/core/behaviour.h"

namespace gloam {

class Eventer;

class EventerCollision : public Behaviour {
 public:
  bool _Activated = false;
  Ref<Eventer> _Event;

  void Activate();
  void Deactivate();

 protected:
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace gloam
