#pragma once
// The main menu of the phone edition with VR: after the slot the player picks standard or VR and
// the VR input, and an interstitial may show before the level loads.
#include "game/menus/MainMenu.h"

namespace gloam {

class MainMenuVR : public MainMenu {
 protected:
  bool choosesMode() const override { return true; }
};

}  // namespace gloam
