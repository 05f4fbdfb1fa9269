#pragma once
// The sensor of a trigger that the player walks into: its trigger volume arms the Eventer on its
// object or above it while the player is inside.
#include "game/world/EventerSensor.h"

namespace gloam {

class EventerCollision : public EventerSensor {
 public:
  EventerCollision();

 protected:
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace gloam
