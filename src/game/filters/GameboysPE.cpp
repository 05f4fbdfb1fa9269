/*
 * Hands the block size and the four palette colours to the shader, each colour under its own
 * numbered property instead of an array, and registers all five settings.
 */
#include "game/filters/GameboysPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void GameboysPE::setProperties(Material& m) const {
  set(m, "_BlockSize", BlockSize);
  set(m, "_Color1", Color1);
  set(m, "_Color2", Color2);
  set(m, "_Color3", Color3);
  set(m, "_Color4", Color4);
}

GLOAM_REGISTER(GameboysPE) {
  type.base<PostEffect>()
      .field("BlockSize", &GameboysPE::BlockSize)
      .field("Color1", &GameboysPE::Color1)
      .field("Color2", &GameboysPE::Color2)
      .field("Color3", &GameboysPE::Color3)
      .field("Color4", &GameboysPE::Color4);
}

}  // namespace gloam
