#pragma once
// "cardboard": a phone in a viewer. Side-by-side stereo with the viewer lenses' barrel correction;
// the head follows the phone's gyroscope, or the mouse on a desktop without one.
#include "runtime/xr/xr_device.h"

namespace gloam {

class CardboardDevice : public XRDevice {
 public:
  CardboardDevice();
  std::string_view name() const override { return "cardboard"; }
  void track(const InputSystem& input, float realDelta) override { head_.track(input, realDelta); }
  HeadPose headPose() const override { return head_.pose(); }
  const StereoView& stereoView() const override { return view_; }

 private:
  StereoView view_;
  HeadTracker head_{true};
};

}  // namespace gloam
