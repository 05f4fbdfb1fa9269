#pragma once
// The XR device switch and headset input for game code, on the current world's XR facility.
//
//   if (XR::loadedDeviceName() != "cardboard") XR::loadDevice("cardboard");  // next frame
//   XR::setEnabled(true);
//   if (const HeadsetController* c = XR::controller(); c && c->trigger().down) shoot();
#include <string>
#include <string_view>

#include "runtime/xr/head_tracker.h"
#include "runtime/xr/headset_controller.h"

namespace gloam {

class XR {
 public:
  static const std::string& loadedDeviceName();
  static void loadDevice(std::string_view name);
  static void setEnabled(bool on);
  static bool enabled();
  static bool isDeviceActive();
  static HeadPose headPose();
  // The headset's hand-held controller, or null when the loaded device has none.
  static const HeadsetController* controller();
};

}  // namespace gloam
