#pragma once
// The XR facility: which device is loaded (switched at the start of the frame after the request),
// whether XR rendering is on, the head pose it gives the main camera, the stereo view the renderer
// draws, the headset's controller and the screen faders of the headset cameras.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/world.h"
#include "runtime/xr/xr_device.h"

namespace gloam {

class InputSystem;
class ScreenFader;

class XRSystem : public System {
 public:
  using DeviceMaker = std::function<std::unique_ptr<XRDevice>()>;

  // The devices read their input from `input`; without one they see nothing pressed.
  explicit XRSystem(InputSystem* input);
  ~XRSystem() override;

  // Makes another device kind loadable by name (a real headset through OpenXR, for one).
  void addDeviceKind(std::string name, DeviceMaker maker);

  // "" while no device is loaded.
  const std::string& loadedDeviceName() const { return loadedName_; }
  // Loads "cardboard", "oculus" or "" (none) at the start of the next frame. Asking for the
  // loaded device changes nothing and cancels an earlier request; an unknown name is logged and
  // ignored.
  void loadDevice(std::string_view name);
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  bool isDeviceActive() const { return device_ != nullptr; }

  XRDevice* device() const { return device_.get(); }
  // What the renderer draws: the stereo view while a device is loaded and XR rendering is on,
  // else null (one ordinary view).
  const StereoView* stereoView() const;
  HeadPose headPose() const;
  // The loaded device's hand-held controller, or null.
  const HeadsetController* controller() const;

  // Screen faders register themselves while they are enabled.
  void addFader(ScreenFader* fader);
  void removeFader(ScreenFader* fader);
  const std::vector<ScreenFader*>& faders() const { return faders_; }

  void beginFrame(float realDelta) override;

 private:
  void switchDevice();
  void trackCamera();

  InputSystem* input_;
  std::map<std::string, DeviceMaker, std::less<>> kinds_;
  std::unique_ptr<XRDevice> device_;
  std::string loadedName_;
  std::optional<std::string> requested_;
  bool enabled_ = false;
  Ref<SceneObject> camera_;
  std::vector<ScreenFader*> faders_;
};

}  // namespace gloam
