/*
 * Feeds a shader that takes two textures and four numbers, and registers the same six fields.
 */
#include "game/filters/RefractionsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// Overlay and BumpMap go through the texture overload, which passes on an unset one as null.
void RefractionsPE::setProperties(Material& m) const {
  set(m, "_ReflDistort", ReflDistort);
  set(m, "_Overlay", Overlay);
  set(m, "_BumpMap", BumpMap);
  set(m, "_TileX", TileX);
  set(m, "_TileY", TileY);
  set(m, "_Luminance", Luminance);
}

GLOAM_REGISTER(RefractionsPE) {
  type.base<PostEffect>()
      .field("ReflDistort", &RefractionsPE::ReflDistort)
      .field("Overlay", &RefractionsPE::Overlay)
      .field("BumpMap", &RefractionsPE::BumpMap)
      .field("TileX", &RefractionsPE::TileX)
      .field("TileY", &RefractionsPE::TileY)
      .field("Luminance", &RefractionsPE::Luminance);
}

}  // namespace gloam
