/*
 * Sets the simulated headset's view and passes each frame's input to head and controller.
 */
#include "runtime/xr/headset_device.h"

namespace gloam {

HeadsetDevice::HeadsetDevice() {
  view_.eyeSeparation = 0.063f;
  view_.fieldOfView = 90;
}

void HeadsetDevice::track(const InputSystem& input, float realDelta) {
  head_.track(input, realDelta);
  controller_.update(input);
}

}  // namespace gloam
