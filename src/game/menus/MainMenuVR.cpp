/*
 * Registers MainMenuVR on top of MainMenu's registered fields and methods.
 */
#include "game/menus/MainMenuVR.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(MainMenuVR) { type.base<MainMenu>(); }

}  // namespace gloam
