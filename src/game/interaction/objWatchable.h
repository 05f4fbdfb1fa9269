#pragma once
// An object that the player takes up to look at: its action hands it to the watch mode, which
// holds it in front of the camera, turning slowly if asked, until the player puts it back.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Interactions;

class objWatchable : public Behaviour {
 public:
  bool rotateOnPickup = true;
  Ref<Interactions> _interactions;

  void Action();

 protected:
  void onStart() override;
};

}  // namespace gloam
