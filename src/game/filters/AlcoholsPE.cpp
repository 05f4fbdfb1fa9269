/*
 * Hands the effect's settings to its material and registers them as fields; the shader does the
 * actual drawing.
 */
#include "game/filters/AlcoholsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// Property names differ from the field names, as with MainMultiplier and _Main. A new setting
// needs a line here and one in the registration below.
void AlcoholsPE::setProperties(Material& m) const {
  set(m, "_Seperate", SeperateColorChannels);
  set(m, "_Size", Size);
  set(m, "_Main", MainMultiplier);
  set(m, "_Red", RedMultiplier);
  set(m, "_Green", GreenMultiplier);
  set(m, "_Blue", BlueMultiplier);
}

GLOAM_REGISTER(AlcoholsPE) {
  type.base<PostEffect>()
      .field("SeperateColorChannels", &AlcoholsPE::SeperateColorChannels)
      .field("Size", &AlcoholsPE::Size)
      .field("MainMultiplier", &AlcoholsPE::MainMultiplier)
      .field("RedMultiplier", &AlcoholsPE::RedMultiplier)
      .field("GreenMultiplier", &AlcoholsPE::GreenMultiplier)
      .field("BlueMultiplier", &AlcoholsPE::BlueMultiplier);
}

}  // namespace gloam
