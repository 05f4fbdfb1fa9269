/*
 * Gathers reports from devices and the script between frames and turns them into fixed key, touch,
 * pointer and axis values once a frame. Reports land in pending state such as livePointer_,
 * pendingMouseDelta_, stick_ and override_. beginFrame lets the script report first, then advances
 * keys and touches, and computes the axes last because they read the advanced keys.
 */
#include "runtime/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/field_types.h"
#include "runtime/core/log.h"
#include "runtime/input/input_script.h"

namespace gloam {

namespace {

constexpr float kStickDeadZone = 0.19f;
constexpr float kMouseAxisPerPixel = 0.1f;
// Finger ids of the backends must not collide: SDL fingers are non-negative, the mouse is -1.
constexpr std::int64_t kMouseTouch = -1;

// The order of the Axis enumerators matters: code here treats those from JoystickX on as stick
// values and those before it as derived or overridable.
int at(Axis a) { return static_cast<int>(a); }

// Nothing is rescaled: 0.18 reads 0, while 0.2 stays 0.2.
float deadZone(float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : v; }

// Opposite keys cancel out to 0, and two keys for the same direction still give 1.
float keyPair(const KeyStates& keys, Key negA, Key negB, Key posA, Key posB) {
  float v = 0;
  if (keys.held(posA) || keys.held(posB)) v += 1;
  if (keys.held(negA) || keys.held(negB)) v -= 1;
  return v;
}

// The larger of the keys' and the stick's contribution, as with several bindings of one axis.
float stronger(float keys, float stick) { return std::fabs(stick) > std::fabs(keys) ? stick : keys; }

}  // namespace

InputSystem::InputSystem() {
  gamepads_.reserve(4);
  joystickNames_.reserve(4);
}

// Defined here, where InputScript is a complete type, as the unique_ptr to it requires.
InputSystem::~InputSystem() { closeSdlDevices(); }

// A load that throws leaves the former script in place. Events for frames already past become due
// together in the next frame.
void InputSystem::loadScript(const std::filesystem::path& path) {
  script_ = std::make_unique<InputScript>(InputScript::load(path));
}

void InputSystem::setMouseAsTouch(bool on) {
  if (on == mouseAsTouch_) return;
  mouseAsTouch_ = on;
  // A mouse touch in progress is canceled, since later button reports would no longer end it.
  if (mouseTouching_) endTouch(kMouseTouch, true);
  mouseTouching_ = false;
}

void InputSystem::setScreenSize(int width, int height) {
  screen_ = Vector2(static_cast<float>(width), static_cast<float>(height));
}

void InputSystem::reportKey(Key key, bool down) {
  keys_.report(key, down);
  // Repeated reports of the same state stop here, so a held button begins one touch only.
  if (key != Key::Mouse0 || !mouseAsTouch_ || down == mouseTouching_) return;
  mouseTouching_ = down;
  if (down)
    beginTouch(kMouseTouch, livePointer_);
  else
    endTouch(kMouseTouch, false);
}

void InputSystem::reportPointer(Vector2 position, Vector2 delta) {
  livePointer_ = position;
  // Movements add up until the next frame, while the position keeps just the latest report.
  pendingMouseDelta_ += delta;
  if (mouseTouching_) moveTouch(kMouseTouch, position);
}

void InputSystem::beginTouch(std::int64_t source, Vector2 position) { touches_.begin(source, position); }
void InputSystem::moveTouch(std::int64_t source, Vector2 position) { touches_.move(source, position); }
void InputSystem::endTouch(std::int64_t source, bool canceled) { touches_.end(source, canceled); }

void InputSystem::setGamepadAxis(Axis axis, float value) {
  if (at(axis) >= at(Axis::JoystickX)) stick_[at(axis)] = value;
}

void InputSystem::setScriptedGamepad(std::optional<std::string> name) {
  // The scripted gamepad is the one without a controller pointer. Erasing it before adding keeps
  // it single, and adding at the back leaves a real one first.
  auto scripted = std::find_if(gamepads_.begin(), gamepads_.end(), [](const Gamepad& g) { return !g.controller; });
  if (scripted != gamepads_.end()) gamepads_.erase(scripted);
  if (name) gamepads_.push_back(Gamepad{nullptr, -1, *name});
  gamepadsChanged();
}

void InputSystem::overrideAxis(Axis axis, std::optional<float> value) {
  // Joystick axes are written as stick values, so they still pass the clamp and dead zone and feed
  // Horizontal and Vertical. Releasing one sets it to 0.
  if (at(axis) >= at(Axis::JoystickX))
    setGamepadAxis(axis, value.value_or(0.0f));
  else
    override_[at(axis)] = value;
}

// The first gamepad's buttons and sticks are the ones that count; when it changes, nothing held
// on the old one may stay held.
void InputSystem::gamepadsChanged() {
  keys_.releaseRange(Key::JoystickButton0, Key::JoystickButton19);
  for (int a = at(Axis::JoystickX); a < kAxisCount; ++a) stick_[a] = 0;
  joystickNames_.clear();
  for (const Gamepad& g : gamepads_) joystickNames_.push_back(g.name);
}

bool InputSystem::fromFirstGamepad(std::int32_t instance) const {
  return !gamepads_.empty() && gamepads_.front().controller && gamepads_.front().instance == instance;
}

void InputSystem::beginFrame(float realDelta) {
  ++frame_;
  time_ += realDelta;
  // Time is summed before this, so the script sees the frame's end; its reports must precede the
  // advances to count in this frame.
  if (script_) script_->applyDue(frame_, time_, *this);
  keys_.advance();
  touches_.advance();
  pointer_ = livePointer_;
  mouseDelta_ = pendingMouseDelta_;
  pendingMouseDelta_ = Vector2();
  // The cap limits only the smoothing step: after a 2 s stall it is a third of a second, while
  // time_ gets the full 2 s.
  computeAxes(std::min(realDelta, 1.0f / 3.0f));
}

void InputSystem::computeAxes(float delta) {
  for (int a = at(Axis::JoystickX); a < kAxisCount; ++a) {
    // Triggers run from 0 to 1 without a dead zone, so 0.1 stays 0.1 on a trigger but reads 0 on a
    // stick.
    bool trigger = a == at(Axis::JoystickLeftTrigger) || a == at(Axis::JoystickRightTrigger);
    raw_[a] = smoothed_[a] = trigger ? mathf::clamp01(stick_[a]) : deadZone(mathf::clamp(stick_[a], -1.0f, 1.0f));
  }
  float keysX = keyPair(keys_, Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
  float keysY = keyPair(keys_, Key::DownArrow, Key::S, Key::UpArrow, Key::W);
  // Key smoothing has its own state, so sticks and overrides do not leak into the next step.
  smoothedKeysX_ = smoothing_.step(smoothedKeysX_, keysX, delta);
  smoothedKeysY_ = smoothing_.step(smoothedKeysY_, keysY, delta);
  float stickX = raw_[at(Axis::JoystickX)], stickY = raw_[at(Axis::JoystickY)];
  raw_[at(Axis::Horizontal)] = stronger(keysX, stickX);
  raw_[at(Axis::Vertical)] = stronger(keysY, stickY);
  smoothed_[at(Axis::Horizontal)] = stronger(smoothedKeysX_, stickX);
  smoothed_[at(Axis::Vertical)] = stronger(smoothedKeysY_, stickY);
  raw_[at(Axis::MouseX)] = smoothed_[at(Axis::MouseX)] = mouseDelta_.x * kMouseAxisPerPixel;
  raw_[at(Axis::MouseY)] = smoothed_[at(Axis::MouseY)] = mouseDelta_.y * kMouseAxisPerPixel;
  // Runs last so that an override replaces the computed value, unscaled and unclamped.
  for (int a = 0; a < at(Axis::JoystickX); ++a)
    if (override_[a]) raw_[a] = smoothed_[a] = *override_[a];
}

float InputSystem::axis(std::string_view name) const {
  if (auto a = axisFromName(name)) return axis(*a);
  if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
    unknownAxes_.emplace_back(name);
    Log::write("Input axis " + std::string(name) + " is not set up");
  }
  return 0;
}

float InputSystem::axisRaw(std::string_view name) const {
  if (auto a = axisFromName(name)) return axisRaw(*a);
  // Known to be unknown by now, so this call logs the name if it is new and returns 0.
  return axis(name);
}

bool InputSystem::pointerHeld() const { return keys_.held(Key::Mouse0) || touches_.count() > 0; }

bool InputSystem::pointerDown() const {
  if (keys_.wentDown(Key::Mouse0)) return true;
  return touches_.count() > 0 && touches_.touch(0).phase == TouchPhase::Began;
}

bool InputSystem::pointerUp() const {
  if (keys_.wentUp(Key::Mouse0)) return true;
  if (touches_.count() == 0) return false;
  TouchPhase p = touches_.touch(0).phase;
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

Vector2 InputSystem::pointerPosition() const { return touches_.count() > 0 ? touches_.touch(0).position : pointer_; }

namespace {
// Behaviours hold key codes as fields (action and movement buttons); content names them as the
// scripted input does ("E", "JoystickButton0").
std::vector<std::pair<std::string, Key>> keyNamesForContent() {
  std::vector<std::pair<std::string, Key>> names;
  for (int i = 0; i < kKeyCount; ++i) names.emplace_back(keyName(static_cast<Key>(i)), static_cast<Key>(i));
  return names;
}
// The initializer is what matters: it registers the names during static initialization.
[[maybe_unused]] const bool keysNamed = registerEnum<Key>(keyNamesForContent());
}  // namespace

}  // namespace gloam
