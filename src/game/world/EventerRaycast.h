#pragma once
// The sensor of a trigger that the player looks at: the camera's look ray (CamRaycastEvent)
// switches it on and off, and it arms the Eventer on its object or above it while on.
#include "game/world/EventerSensor.h"

namespace gloam {

class EventerRaycast : public EventerSensor {
 public:
  EventerRaycast();
};

}  // namespace gloam
