#pragma once
// An XR device as the rest of the engine sees it: a head pose, a stereo view for the renderer and,
// for a headset, its hand-held controller. The phone viewer and the simulated headset implement it
// today; a real headset (through OpenXR) plugs in as another kind (XRSystem::addDeviceKind).
#include <string_view>

#include "runtime/xr/head_tracker.h"
#include "runtime/xr/headset_controller.h"
#include "runtime/xr/stereo_view.h"

namespace gloam {

class InputSystem;

class XRDevice {
 public:
  virtual ~XRDevice() = default;
  virtual std::string_view name() const = 0;
  // Once a frame, after the input state is formed and before any behaviour runs.
  virtual void track(const InputSystem& input, float realDelta) = 0;
  virtual HeadPose headPose() const = 0;
  virtual const StereoView& stereoView() const = 0;
  // Null for devices without hand-held controllers.
  virtual const HeadsetController* controller() const { return nullptr; }
};

}  // namespace gloam
