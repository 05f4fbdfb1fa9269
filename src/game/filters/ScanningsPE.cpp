/*
 * Feeds the scan settings to the shader and registers them under their field names.
 */
#include "game/filters/ScanningsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

// Luminance is a colour here, not a number: its default holds the Rec. 709 weights for red, green
// and blue.
void ScanningsPE::setProperties(Material& m) const {
  set(m, "_Luminance", Luminance);
  set(m, "_Color", Color);
  set(m, "_Speed", Speed);
  set(m, "_Threshold", Threshold);
  set(m, "_ScanWidth", ScanWidth);
}

GLOAM_REGISTER(ScanningsPE) {
  type.base<PostEffect>()
      .field("Luminance", &ScanningsPE::Luminance)
      .field("Color", &ScanningsPE::Color)
      .field("Speed", &ScanningsPE::Speed)
      .field("Threshold", &ScanningsPE::Threshold)
      .field("ScanWidth", &ScanningsPE::ScanWidth);
}

}  // namespace gloam
