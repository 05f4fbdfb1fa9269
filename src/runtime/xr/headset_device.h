#pragma once
// "oculus": a standalone headset, simulated on the desktop. Stereo view (its own compositor would
// correct the lenses, so no distortion here), head pose from the mouse, and the hand-held
// controller played from the keyboard or a gamepad (mapping in headset_controller.h).
#include "runtime/xr/xr_device.h"

namespace gloam {

class HeadsetDevice : public XRDevice {
 public:
  HeadsetDevice();
  std::string_view name() const override { return "oculus"; }
  void track(const InputSystem& input, float realDelta) override;
  HeadPose headPose() const override { return head_.pose(); }
  const StereoView& stereoView() const override { return view_; }
  const HeadsetController* controller() const override { return &controller_; }

 private:
  StereoView view_;
  HeadTracker head_{false};
  HeadsetController controller_;
};

}  // namespace gloam
