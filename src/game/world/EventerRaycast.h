#pragma once
// The sensor of a trigger that the player looks at: the camera's look ray (CamRaycastEvent)
// switches it on and off, and it arms the Eventer on its object or above it while on.
#include "runtime/core/behaviour.h"

namespace gloam {

class Eventer;

class EventerRaycast : public Behaviour {
 public:
  bool _Activated = false;
  Ref<Eventer> _Event;

  void Activate();
  void Deactivate();

 protected:
  void onStart() override;
};

}  // namespace gloam
