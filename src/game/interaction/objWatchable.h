#pragma once
// An object the player can take up to look at closely: its action hands it to the watch mode of
// the player's interactions, which holds it in front of the view until the player puts it back.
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
