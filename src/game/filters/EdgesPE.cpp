/*
 * Passes the threshold and two colours on, BackgroundColor under the shorter name "_BackColor",
 * and registers all three as fields over PostEffect.
 */
#include "game/filters/EdgesPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void EdgesPE::setProperties(Material& m) const {
  set(m, "_Threshold", Threshold);
  set(m, "_Color", Color);
  set(m, "_BackColor", BackgroundColor);
}

GLOAM_REGISTER(EdgesPE) {
  type.base<PostEffect>()
      .field("Threshold", &EdgesPE::Threshold)
      .field("Color", &EdgesPE::Color)
      .field("BackgroundColor", &EdgesPE::BackgroundColor);
}

}  // namespace gloam
