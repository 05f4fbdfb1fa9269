/*
 * Sends the focus, a three-component vector, and the step, radius and neighbour pixels to the
 * shader, and registers the same four settings over PostEffect.
 */
#include "game/filters/FocusedBlursPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void FocusedBlursPE::setProperties(Material& m) const {
  set(m, "_Focus", Focus);
  set(m, "_Step", Step);
  set(m, "_Radius", Radius);
  set(m, "_NeighbourPixels", NeighbourPixels);
}

GLOAM_REGISTER(FocusedBlursPE) {
  type.base<PostEffect>()
      .field("Focus", &FocusedBlursPE::Focus)
      .field("Step", &FocusedBlursPE::Step)
      .field("Radius", &FocusedBlursPE::Radius)
      .field("NeighbourPixels", &FocusedBlursPE::NeighbourPixels);
}

}  // namespace gloam
