#pragma once
// Scripted input for headless runs (`gloam --headless --input FILE`) and tests: a JSON file that
// plays keys, axes, the pointer, touches, gamepads, the gyroscope and the head pose into the run,
// each event at a frame or at a time.
//
//   {"events": [
//     {"frame": 10, "down": ["W"]},
//     {"time": 2.5, "up": ["W"]},
//     {"frame": 20, "axes": {"Mouse X": 0.5}},
//     {"frame": 21, "axes": {"Mouse X": null}},
//     {"frame": 25, "pointer": [640, 360]},
//     {"frame": 30, "touches": [{"id": 0, "phase": "Began", "position": [100, 200]}]},
//     {"frame": 40, "head": {"rotation": [10, 20, 0]}},
//     {"frame": 50, "gamepad": "Scripted Gamepad"},
//     {"frame": 60, "gyro": [0, 90, 0]},
//     {"frame": 70, "controller": {"connected": false}}
//   ]}
//
// When: "frame" N (an integer, 0 is the first frame) or "time" T (seconds of real time: the first
// frame whose summed real frame times reach T; headless frames last 1/60 s, so frame k ends at
// (k + 1) / 60). Exactly one of the two. Events need not be sorted; several may fall in one frame
// and then apply in file order. An event applies before that frame's input state is formed, so
// everything it does is seen by that frame's behaviours.
//
// What (at least one, applied in this order):
//   "gamepad"    a name: that gamepad is connected (listed after real ones); null: it is unplugged.
//   "pointer"    [x, y] in pixels from the bottom left: the mouse moves there (also moving "Mouse
//                X"/"Mouse Y" by the distance, and finger 0 when the mouse acts as a touch).
//   "up", "down" key names as in runtime/input/key.h ("W", "Space", "Mouse0", "JoystickButton3").
//   "axes"       {name: value}: the axis reads value from now on; null hands it back to the
//                devices. "Horizontal"/"Vertical" (raw and smoothed), "Mouse X"/"Mouse Y" (per
//                frame), or a "Joystick ..." axis, which moves the first gamepad's stick/trigger.
//   "touches"    [{"id": I, "phase": P, "position": [x, y]}]: id a non-negative integer naming the
//                finger in the script; phase "Began" (position needed), "Moved" (position needed),
//                "Stationary" (nothing changes), "Ended" or "Canceled" (position optional). A
//                finger that has begun reads Stationary in later frames until it moves or ends.
//   "head"       {"rotation": [x, y, z]} Euler degrees: the XR head pose from now on; null
//                releases it to the gyroscope or the mouse.
//   "gyro"       [x, y, z] degrees a second about the view's axes (pitch, yaw, roll) from now on;
//                null: no gyroscope.
//   "controller" {"connected": bool}: the headset's hand-held controller; null: as the devices say.
//
// Faults (unknown keys, names, phases, wrong value types, a missing or doubled "frame"/"time", an
// event that does nothing, invalid JSON) are ContentErrors naming the file, the line and column,
// the place (the path of the faulty value, "events[3].touches[0].phase") and the fault:
// "walk.json:5:37: events[3].touches[0].phase: a touch's "phase" must be ...".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/input/axes.h"
#include "runtime/input/key.h"
#include "runtime/input/touches.h"

namespace gloam {

class InputSystem;

class InputScript {
 public:
  struct ScriptedTouch {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    std::optional<Vector2> position;
  };
  // A value that the event sets, possibly to nothing (null in the file).
  template <class T>
  struct Setting {
    bool given = false;
    std::optional<T> value;
  };
  struct Event {
    int line = 0;
    std::optional<std::int64_t> frame;
    double time = 0;
    Setting<std::string> gamepad;
    std::optional<Vector2> pointer;
    std::vector<Key> up, down;
    std::vector<std::pair<Axis, std::optional<float>>> axes;
    std::vector<ScriptedTouch> touches;
    Setting<Quaternion> head;
    Setting<Vector3> gyro;
    Setting<bool> controllerConnected;
  };

  // Throws ContentError naming the file, the line and column, the place and the fault.
  static InputScript load(const std::filesystem::path& path);
  static InputScript parse(const std::string& text, const std::string& fileName);

  // In file order.
  const std::vector<Event>& events() const { return events_; }
  // Plays every event due by this frame and time that has not played yet, in file order. Frames
  // and times only move forward, so each call looks at the due events alone, however long the
  // script.
  void applyDue(std::int64_t frame, double time, InputSystem& input);
  bool finished() const { return nextByFrame_ == byFrame_.size() && nextByTime_ == byTime_.size(); }

 private:
  void sortEvents();

  std::vector<Event> events_;
  // Indices into events_ of the events given by frame and of those given by time, each sorted by
  // when they fall (file order among equals), with the first not yet played.
  std::vector<std::size_t> byFrame_, byTime_;
  std::size_t nextByFrame_ = 0, nextByTime_ = 0;
  // The events due in one call, reserved once so that no frame allocates.
  std::vector<std::size_t> due_;
};

}  // namespace gloam
