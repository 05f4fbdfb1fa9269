#pragma once
// The input facility: keys, axes, pointer, touches, gamepads, gyroscope and the scripted head pose,
// gathered from the SDL2 backend (events forwarded by the window) and from scripted input, and
// frozen into one consistent state at the start of every frame.
//
// Backends only report what happened (report*, begin/move/endTouch, gamepad and sensor changes);
// beginFrame applies it, so every behaviour in a frame sees the same state, and a key's "went
// down" and "went up" are true in exactly one frame each.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/core/world.h"
#include "runtime/input/axes.h"
#include "runtime/input/key_states.h"
#include "runtime/input/touches.h"

union SDL_Event;

namespace gloam {

class InputScript;

class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;

  // --- set-up ---------------------------------------------------------------------------------
  // Plays scripted input (format in input_script.h) from the next frame on. Throws ContentError
  // naming the file, the line and the fault.
  void loadScript(const std::filesystem::path& path);
  // In the touchscreen mode on a desktop, the left mouse button acts as finger 0.
  void setMouseAsTouch(bool on);
  bool mouseAsTouch() const { return mouseAsTouch_; }
  // Relative mouse mode: the cursor is hidden and held in the window, and the mouse reports only
  // its movement, without edges. Applied to the window when it has one.
  void setPointerCaptured(bool on);
  bool pointerCaptured() const { return pointerCaptured_; }
  // The window's size in pixels; the SDL backend keeps it up to date from window events.
  void setScreenSize(int width, int height);

  // --- SDL2 backend: the window pumps events and hands every one of them here ----------------
  void handleEvent(const SDL_Event& event);

  // --- what backends report -------------------------------------------------------------------
  void reportKey(Key key, bool down);
  // position in pixels from the bottom left; delta in pixels, right and up positive.
  void reportPointer(Vector2 position, Vector2 delta);
  // Moves the mouse to a position, with the distance as its movement.
  void movePointerTo(Vector2 position) { reportPointer(position, position - livePointer_); }
  void beginTouch(std::int64_t source, Vector2 position);
  void moveTouch(std::int64_t source, Vector2 position);
  void endTouch(std::int64_t source, bool canceled);
  // A gamepad axis (Joystick ...) of the first gamepad, before the dead zone.
  void setGamepadAxis(Axis axis, float value);
  // Connects or unplugs the scripted gamepad, listed after real ones.
  void setScriptedGamepad(std::optional<std::string> name);
  // Replaces what the devices say about an axis until released with nothing.
  void overrideAxis(Axis axis, std::optional<float> value);
  void setScriptedHead(std::optional<Quaternion> rotation) { scriptedHead_ = rotation; }
  void setGyroRate(std::optional<Vector3> degreesPerSecond) { gyro_ = degreesPerSecond; }
  void setScriptedControllerConnected(std::optional<bool> connected) { controllerConnected_ = connected; }

  // --- the frame's state ----------------------------------------------------------------------
  bool key(Key k) const { return keys_.held(k); }
  bool keyDown(Key k) const { return keys_.wentDown(k); }
  bool keyUp(Key k) const { return keys_.wentUp(k); }
  bool anyKey() const { return keys_.anyHeld(); }
  Key highestHeldKey() const { return keys_.highestHeld(); }

  float axis(Axis a) const { return smoothed_[static_cast<int>(a)]; }
  float axisRaw(Axis a) const { return raw_[static_cast<int>(a)]; }
  // By name (axes.h); an unknown name reads 0 and is logged once.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;

  Vector2 mousePosition() const { return pointer_; }
  // The primary pointer: the left mouse button or the first finger.
  bool pointerHeld() const;
  bool pointerDown() const;
  bool pointerUp() const;
  Vector2 pointerPosition() const;

  int touchCount() const { return touches_.count(); }
  const Touch& touch(int index) const { return touches_.touch(index); }

  // Names of the connected gamepads, the first one first.
  const std::vector<std::string>& joystickNames() const { return joystickNames_; }

  // For the XR layer.
  const std::optional<Quaternion>& scriptedHead() const { return scriptedHead_; }
  // Degrees a second about the view's x (pitch), y (yaw) and z (roll) axes; none without a gyroscope.
  const std::optional<Vector3>& gyroRate() const { return gyro_; }
  const std::optional<bool>& scriptedControllerConnected() const { return controllerConnected_; }

  Vector2 screenSize() const { return screen_; }
  // The current frame (0 is the first) and the real time summed over the frames begun: the script's clock.
  std::int64_t frameIndex() const { return frame_; }
  double time() const { return time_; }

  void beginFrame(float realDelta) override;

 private:
  struct Gamepad {
    void* controller = nullptr;  // SDL_GameController; null for the scripted one
    std::int32_t instance = -1;
    std::string name;
  };
  void gamepadsChanged();
  void computeAxes(float delta);
  void setUpSdl();
  void openSdlGamepad(int deviceIndex);
  void closeSdlGamepad(std::int32_t instance);
  void closeSdlDevices();
  void handleSdlGamepadEvent(const SDL_Event& event);
  bool fromFirstGamepad(std::int32_t instance) const;

  KeyStates keys_;
  Touches touches_;
  bool mouseAsTouch_ = false;
  bool pointerCaptured_ = false;
  bool mouseTouching_ = false;
  Vector2 screen_{1280, 720};
  Vector2 livePointer_, pointer_;
  Vector2 pendingMouseDelta_, mouseDelta_;

  std::array<float, kAxisCount> stick_{};
  std::array<std::optional<float>, kAxisCount> override_{};
  std::array<float, kAxisCount> raw_{}, smoothed_{};
  float smoothedKeysX_ = 0, smoothedKeysY_ = 0;
  AxisSmoothing smoothing_;
  mutable std::vector<std::string> unknownAxes_;

  std::vector<Gamepad> gamepads_;
  std::vector<std::string> joystickNames_;
  std::vector<void*> gyroSensors_;
  bool sdlReady_ = false;

  std::optional<Quaternion> scriptedHead_;
  std::optional<Vector3> gyro_;
  std::optional<bool> controllerConnected_;

  std::unique_ptr<InputScript> script_;
  std::int64_t frame_ = -1;
  double time_ = 0;
};

}  // namespace gloam
