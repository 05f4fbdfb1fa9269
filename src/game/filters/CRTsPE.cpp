/*
 * Sends the noise, offset and scan-line values to the material unchanged and registers the same
 * five as fields. setProperties is const, so it reads the settings and alters only the material.
 */
#include "game/filters/CRTsPE.h"

#include "runtime/content/registry.h"

namespace gloam {

void CRTsPE::setProperties(Material& m) const {
  set(m, "_NoiseX", NoiseX);
  set(m, "_Offset", Offset);
  set(m, "_RGBNoise", RGBNoise);
  set(m, "_ScanLineTail", ScanLineTail);
  set(m, "_ScanLineSpeed", ScanLineSpeed);
}

GLOAM_REGISTER(CRTsPE) {
  type.base<PostEffect>()
      .field("NoiseX", &CRTsPE::NoiseX)
      .field("Offset", &CRTsPE::Offset)
      .field("RGBNoise", &CRTsPE::RGBNoise)
      .field("ScanLineTail", &CRTsPE::ScanLineTail)
      .field("ScanLineSpeed", &CRTsPE::ScanLineSpeed);
}

}  // namespace gloam
