/*
 * Forwards each call to the current world's XRSystem, looked up afresh every time. Without one,
 * queries return an empty name, false, a default pose or null, and the setters do nothing.
 */
#include "runtime/xr/xr.h"

#include "runtime/core/world.h"
#include "runtime/xr/xr_system.h"

namespace gloam {

namespace {
XRSystem* xr() {
  World* world = World::currentOrNull();
  return world ? world->system<XRSystem>() : nullptr;
}
// loadedDeviceName() returns a reference, so its fallback must outlive the call.
const std::string kNone;
}  // namespace

const std::string& XR::loadedDeviceName() { return xr() ? xr()->loadedDeviceName() : kNone; }
void XR::loadDevice(std::string_view name) {
  if (XRSystem* s = xr()) s->loadDevice(name);
}
void XR::setEnabled(bool on) {
  if (XRSystem* s = xr()) s->setEnabled(on);
}
bool XR::enabled() { return xr() && xr()->enabled(); }
bool XR::isDeviceActive() { return xr() && xr()->isDeviceActive(); }
HeadPose XR::headPose() { return xr() ? xr()->headPose() : HeadPose{}; }
const HeadsetController* XR::controller() { return xr() ? xr()->controller() : nullptr; }

}  // namespace gloam
