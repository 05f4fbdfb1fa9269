#pragma once
// Gives the player health back when the interactable it sits on is acted on.
#include "runtime/core/behaviour.h"

namespace gloam {

class Player;

class Event_RegainHP : public Behaviour {
 public:
  int RegainHP = 1;

  void Action();

 protected:
  void onStart() override;

 private:
  Ref<Player> player_;
};

}  // namespace gloam
