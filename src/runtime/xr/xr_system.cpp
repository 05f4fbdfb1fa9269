/*
 * Keeps at most one XR device, made by name from a table of makers, and drives it once a frame.
 * loadDevice() only records a request; beginFrame() carries it out, tracks the device, turns the
 * main camera and then advances the faders. Tracking comes before the camera so that the camera
 * gets this frame's pose.
 */
#include "runtime/xr/xr_system.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/input/input_system.h"
#include "runtime/xr/cardboard_device.h"
#include "runtime/xr/headset_device.h"
#include "runtime/xr/screen_fader.h"

namespace gloam {

XRSystem::XRSystem(InputSystem* input) : input_(input) {
  addDeviceKind("cardboard", [] { return std::make_unique<CardboardDevice>(); });
  addDeviceKind("oculus", [] { return std::make_unique<HeadsetDevice>(); });
  faders_.reserve(8);
}

XRSystem::~XRSystem() = default;

void XRSystem::addDeviceKind(std::string name, DeviceMaker maker) { kinds_[std::move(name)] = std::move(maker); }

void XRSystem::loadDevice(std::string_view name) {
  // An empty name passes: it asks for no device.
  if (!name.empty() && kinds_.find(name) == kinds_.end()) {
    Log::write("XR device " + std::string(name) + " is not known; the device stays " +
               (loadedName_.empty() ? "none" : loadedName_));
    return;
  }
  // Asking for the device already loaded cancels a switch still waiting.
  if (name == loadedName_)
    requested_.reset();
  else
    requested_ = std::string(name);
}

void XRSystem::switchDevice() {
  if (!requested_) return;
  // loadDevice() let only known names through and kinds are never removed, so the lookup finds a
  // maker.
  device_ = requested_->empty() ? nullptr : kinds_.find(*requested_)->second();
  loadedName_ = *requested_;
  requested_.reset();
}

// Only the stereo view depends on enabled_; pose and controller stay readable while XR is off.
const StereoView* XRSystem::stereoView() const { return device_ && enabled_ ? &device_->stereoView() : nullptr; }

HeadPose XRSystem::headPose() const { return device_ ? device_->headPose() : HeadPose{}; }

const HeadsetController* XRSystem::controller() const { return device_ ? device_->controller() : nullptr; }

void XRSystem::addFader(ScreenFader* fader) {
  if (std::find(faders_.begin(), faders_.end(), fader) == faders_.end()) faders_.push_back(fader);
}

void XRSystem::removeFader(ScreenFader* fader) {
  faders_.erase(std::remove(faders_.begin(), faders_.end(), fader), faders_.end());
}

// While XR renders, the head pose is the main camera's local rotation, as a headset's tracking
// would set it, so everything that reads the camera (gaze, pitch-driven walking) sees the head.
void XRSystem::trackCamera() {
  if (!device_ || !enabled_) return;
  World* world = World::currentOrNull();
  if (!world) return;
  // The camera is kept between frames and looked up again only when it is gone or inactive.
  if (!camera_ || !camera_->activeInScene()) camera_ = world->findWithTag("MainCamera");
  if (camera_) camera_->setLocalRotation(device_->headPose().rotation);
}

void XRSystem::beginFrame(float realDelta) {
  switchDevice();
  if (device_) {
    // Stands in when there is no input system, so the device is still tracked.
    static const InputSystem idle;
    device_->track(input_ ? *input_ : idle, realDelta);
  }
  trackCamera();
  // Faders advance even with no device loaded.
  for (ScreenFader* fader : faders_) fader->advance(realDelta);
}

}  // namespace gloam
