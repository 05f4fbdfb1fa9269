#include "runtime/xr/cardboard_device.h"

namespace gloam {

// The common viewer's published lens figures.
CardboardDevice::CardboardDevice() {
  view_.eyeSeparation = 0.064f;
  view_.fieldOfView = 80;
  view_.distortion = LensDistortion{0.441f, 0.156f};
}

}  // namespace gloam
