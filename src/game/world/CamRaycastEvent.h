#pragma once
// The look ray of the player's camera for look sensors: straight through the centre of the view,
// 20 units long; it switches on the EventerRaycast of a marked object ("EventRaycast") it hits and
// switches it off again once the ray leaves marked objects.
#include "runtime/core/behaviour.h"
#include "runtime/physics/physics_types.h"

namespace gloam {

class Camera;
class EventerRaycast;

class CamRaycastEvent : public Behaviour {
 public:
  bool _Activated = false;
  Ref<EventerRaycast> _LastEventer;
  RaycastHit hit;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void activate(SceneObject& marked);
  void deactivate();
  Ref<Camera> camera_;
};

}  // namespace gloam
