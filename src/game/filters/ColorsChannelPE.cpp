/*
 * Hands the three channel factors and the luminance to the shader as separate floats, each 1 by
 * default. The same four are registered as fields.
 */
#include "game/filters/ColorsChannelPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void ColorsChannelPE::setProperties(Material& m) const {
  set(m, "_Red", Red);
  set(m, "_Green", Green);
  set(m, "_Blue", Blue);
  set(m, "_Luminance", Luminance);
}

GLOAM_REGISTER(ColorsChannelPE) {
  type.base<PostEffect>()
      .field("Red", &ColorsChannelPE::Red)
      .field("Green", &ColorsChannelPE::Green)
      .field("Blue", &ColorsChannelPE::Blue)
      .field("Luminance", &ColorsChannelPE::Luminance);
}

}  // namespace gloam
