#pragma once
// The advertising consent dialogue: the settings object's child "Canvas". It asks once whether
// advertisements may be personalised; the answer goes into the settings record, and the menus
// can show the dialogue again to change it.
#include "runtime/core/behaviour.h"

namespace gloam {

class Settings;

class ConsentDialogue : public Behaviour {
 public:
  void Agree();
  void Decline();

  // Shows the dialogue of the settings object when the player has not answered yet.
  static void askOnce(Settings& settings);

 private:
  void answer(bool personalised);
};

}  // namespace gloam
