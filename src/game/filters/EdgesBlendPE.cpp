/*
 * Sends the edge settings to the shader and registers them; Smooth and Strength are whole numbers
 * here but are cast, so both are handed over as floats.
 */
#include "game/filters/EdgesBlendPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void EdgesBlendPE::setProperties(Material& m) const {
  set(m, "_Smooth", static_cast<float>(Smooth));
  set(m, "_Strength", static_cast<float>(Strength));
  set(m, "_Color", Color);
}

GLOAM_REGISTER(EdgesBlendPE) {
  type.base<PostEffect>()
      .field("Smooth", &EdgesBlendPE::Smooth)
      .field("Strength", &EdgesBlendPE::Strength)
      .field("Color", &EdgesBlendPE::Color);
}

}  // namespace gloam
