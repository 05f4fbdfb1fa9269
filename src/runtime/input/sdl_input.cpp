// The SDL2 backend of the input facility: translates the window's events, opens gamepads as they
// are plugged in (SDL's game-controller mappings give every pad the same button layout) and reads
// the phone's gyroscope where SDL reports one.
#include <algorithm>

#include "runtime/core/math.h"
#include "runtime/input/input_system.h"
#include "runtime/input/sdl_library.h"

namespace gloam {

namespace {

// Maps by key code, so the keyboard layout decides: the key that types "a" is Key::A wherever it
// sits. The four ranges use plain offsets and rely on both enums running in the same order without
// gaps: SDLK_c - SDLK_a is 2, and Key::A + 2 is Key::C. Inserting a code inside one of those runs
// in key.h would shift the keys after it. Keys without a counterpart give Key::None, which
// KeyStates::report drops.
Key keyFromSdl(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
  // Starts at 1 because SDL places keypad 0 after keypad 9, whereas Key has Keypad0 first; the
  // switch below handles 0.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_QUOTE:
      return Key::Quote;
    case SDLK_COMMA:
      return Key::Comma;
    case SDLK_MINUS:
      return Key::Minus;
    case SDLK_PERIOD:
      return Key::Period;
    case SDLK_SLASH:
      return Key::Slash;
    case SDLK_SEMICOLON:
      return Key::Semicolon;
    case SDLK_EQUALS:
      return Key::Equals;
    case SDLK_LEFTBRACKET:
      return Key::LeftBracket;
    case SDLK_BACKSLASH:
      return Key::Backslash;
    case SDLK_RIGHTBRACKET:
      return Key::RightBracket;
    case SDLK_BACKQUOTE:
      return Key::BackQuote;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_KP_0:
      return Key::Keypad0;
    case SDLK_KP_PERIOD:
      return Key::KeypadPeriod;
    case SDLK_KP_DIVIDE:
      return Key::KeypadDivide;
    case SDLK_KP_MULTIPLY:
      return Key::KeypadMultiply;
    case SDLK_KP_MINUS:
      return Key::KeypadMinus;
    case SDLK_KP_PLUS:
      return Key::KeypadPlus;
    case SDLK_KP_ENTER:
      return Key::KeypadEnter;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_CAPSLOCK:
      return Key::CapsLock;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_PAUSE:
      return Key::Pause;
    default:
      return Key::None;
  }
}

// SDL numbers buttons left 1, middle 2, right 3, then the extra ones; the game's order is left,
// right, middle.
Key mouseKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return Key::Mouse0;
    case SDL_BUTTON_RIGHT:
      return Key::Mouse1;
    case SDL_BUTTON_MIDDLE:
      return Key::Mouse2;
    default:
      // Extra buttons keep their order: SDL's 4 becomes mouseButton(3), Mouse3, and 7 becomes
      // Mouse6, the last one; 8 and up give None.
      return button <= kMouseButtonCount ? mouseButton(button - 1) : Key::None;
  }
}

// Nothing for an axis without a counterpart, and the caller then drops the event.
std::optional<Axis> gamepadAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return Axis::JoystickX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return Axis::JoystickY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return Axis::JoystickRightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return Axis::JoystickRightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return Axis::JoystickLeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return Axis::JoystickRightTrigger;
    default:
      return std::nullopt;
  }
}

// SDL's stick y grows downwards; ours grows upwards.
float gamepadAxisValue(Uint8 axis, Sint16 value) {
  // Scales the 16-bit reading so that 32767 becomes 1; 16384 gives about 0.5. The dead zone is not
  // applied here.
  float v = static_cast<float>(value) / 32767.0f;
  return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}

}  // namespace

// Runs once, on the first forwarded event, so the sensor subsystem must be initialised before then
// for a gyroscope to be found.
void InputSystem::setUpSdl() {
  // Set before the early return, so a run without sensors does not try again on every event.
  sdlReady_ = true;
  if (!sdl().WasInit(SDL_INIT_SENSOR)) return;
  for (int i = 0; i < sdl().NumSensors(); ++i) {
    if (sdl().SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
    if (SDL_Sensor* sensor = sdl().SensorOpen(i)) gyroSensors_.push_back(sensor);
  }
  // A zero rate rather than nothing says that a gyroscope exists before its first reading, and
  // lets handleEvent accept sensor updates.
  if (!gyroSensors_.empty()) gyro_ = Vector3();
}

// Takes a device index, which is only good for opening; the instance id read from the opened pad
// is what later events carry, so that is what gets stored.
void InputSystem::openSdlGamepad(int deviceIndex) {
  SDL_GameController* controller = sdl().GameControllerOpen(deviceIndex);
  if (!controller) return;
  SDL_JoystickID instance = sdl().JoystickInstanceID(sdl().GameControllerGetJoystick(controller));
  for (const Gamepad& g : gamepads_)
    if (g.controller && g.instance == instance) {
      sdl().GameControllerClose(controller);  // already open: SDL counted the same pad twice
      return;
    }
  const char* name = sdl().GameControllerName(controller);
  // Real pads go before the scripted one, so the first gamepad is a real one when there is one.
  auto place = std::find_if(gamepads_.begin(), gamepads_.end(), [](const Gamepad& g) { return !g.controller; });
  // With a real pad A and the scripted one listed, a new pad B gives A, B, scripted. SDL may have
  // no name for a pad, hence the fallback.
  gamepads_.insert(place, Gamepad{controller, instance, name ? name : "Gamepad"});
  gamepadsChanged();
}

void InputSystem::closeSdlGamepad(std::int32_t instance) {
  auto it = std::find_if(gamepads_.begin(), gamepads_.end(),
                         [&](const Gamepad& g) { return g.controller && g.instance == instance; });
  // An id that was never opened, or is already closed, changes nothing.
  if (it == gamepads_.end()) return;
  // Closed before the erase, since the handle is kept only in the list entry.
  sdl().GameControllerClose(static_cast<SDL_GameController*>(it->controller));
  gamepads_.erase(it);
  gamepadsChanged();
}

// Empties the whole list, including the scripted gamepad, which has no SDL handle to close.
void InputSystem::closeSdlDevices() {
  for (const Gamepad& g : gamepads_)
    if (g.controller) sdl().GameControllerClose(static_cast<SDL_GameController*>(g.controller));
  gamepads_.clear();
  for (void* sensor : gyroSensors_) sdl().SensorClose(static_cast<SDL_Sensor*>(sensor));
  gyroSensors_.clear();
}

void InputSystem::handleSdlGamepadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here "which" is a device index, but in the removal, button and axis events it is an
      // instance id; the two must not be swapped.
      openSdlGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeSdlGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Only the first gamepad drives the joystick keys. The bound keeps the code within
      // JoystickButton0 to JoystickButton19, so it cannot run past the Key enum.
      if (fromFirstGamepad(event.cbutton.which) && event.cbutton.button < kGamepadButtonCount)
        reportKey(gamepadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (!fromFirstGamepad(event.caxis.which)) break;
      if (auto a = gamepadAxis(event.caxis.axis))
        setGamepadAxis(*a, gamepadAxisValue(event.caxis.axis, event.caxis.value));
      break;
    default:
      break;
  }
}

void InputSystem::setPointerCaptured(bool on) {
  if (on == pointerCaptured_) return;
  pointerCaptured_ = on;
  // Headless runs and tests without a window only keep the state, and never load SDL for it.
  if (sdlLoaded() && sdl().WasInit(SDL_INIT_VIDEO)) sdl().SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void InputSystem::handleEvent(const SDL_Event& event) {
  if (!sdlReady_) setUpSdl();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // KeyStates would ignore repeats anyway, but dropping them here keeps a held key from
      // filling its bounded queue.
      if (!event.key.repeat) reportKey(keyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A finger already makes its own touch; its mouse copy would make a second one.
      if (mouseAsTouch_ && event.button.which == SDL_TOUCH_MOUSEID) break;
      reportKey(mouseKey(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL measures y down from the top: in a window 720 high, y 100 becomes 620. The movement's
      // y is negated for the same reason.
      reportPointer(Vector2(static_cast<float>(event.motion.x), screen_.y - static_cast<float>(event.motion.y)),
                    Vector2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window from its top left: (0.25, 0.25) at
      // 1280 by 720 becomes (320, 540).
      Vector2 at(event.tfinger.x * screen_.x, (1.0f - event.tfinger.y) * screen_.y);
      if (event.type == SDL_FINGERDOWN)
        beginTouch(event.tfinger.fingerId, at);
      else if (event.type == SDL_FINGERMOTION)
        moveTouch(event.tfinger.fingerId, at);
      else {
        // endTouch takes no position, so the finger is first moved to where it lifted.
        moveTouch(event.tfinger.fingerId, at);
        endTouch(event.tfinger.fingerId, false);
      }
      break;
    }
    case SDL_SENSORUPDATE:
      // Updates are ignored while gyro_ is empty, as are those of other sensor types. A reading of
      // 1 radian a second about the device's y becomes about -57.3 degrees a second of yaw.
      if (gyro_ && sdl().SensorGetType(sdl().SensorFromInstanceID(event.sensor.which)) == SDL_SENSOR_GYRO)
        // Android and iOS report radians a second about the device's own axes (x right, y up, z
        // out of the screen, right-handed); our view is left-handed with z into the screen.
        gyro_ = Vector3(-event.sensor.data[0], -event.sensor.data[1], event.sensor.data[2]) * kRadToDeg;
      break;
    case SDL_WINDOWEVENT:
      // Later mouse and finger events are converted with this size, so a stale one would misplace
      // them.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setScreenSize(event.window.data1, event.window.data2);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has the focus may never arrive, which would
        // leave keys stuck down. The range covers every code but None, and the releases are
        // queued, so keys read as up from the next advance.
        keys_.releaseRange(Key::Backspace, Key::JoystickButton19);
        touches_.cancelAll();
        mouseTouching_ = false;
      }
      break;
    default:
      handleSdlGamepadEvent(event);
      break;
  }
}

}  // namespace gloam
