/*
 * Turns a JSON text of input events into a checked list and plays that list into the input
 * facility as frames and seconds pass. Parsing stops at the first fault and throws a ContentError
 * naming the path, line and column, so a script that loads has passed every check made here.
 * Events are then queued by index, those with a frame apart from those with a time. Each call to
 * apply what is due moves a cursor along both queues and never back, so an event is applied at
 * most once and the caller's frame and time should only grow.
 */
#include "runtime/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/core/content_error.h"
#include "runtime/core/json_path.h"
#include "runtime/core/json_text.h"
#include "runtime/core/size_caps.h"
#include "runtime/input/input_system.h"

namespace gloam {

namespace {

using nlohmann::json;

// Scripted fingers get ids of their own, apart from SDL's fingers and the mouse.
constexpr std::int64_t kScriptedTouchBase = std::int64_t{1} << 40;

// A step is either an object key or an array index; the leading flag tells pathText which of the
// two to print, and the other stays empty or 0.
JsonStep member(std::string key) { return {false, std::move(key), 0}; }
JsonStep element(std::size_t index) { return {true, {}, index}; }

// "events[3].touches[0].phase"
std::string pathText(const std::vector<JsonStep>& steps) {
  std::string out;
  // A key gets a dot only when something stands before it, so the first key has none and an empty
  // path gives an empty text.
  for (const JsonStep& s : steps) out += s.isIndex ? "[" + std::to_string(s.index) + "]" : (out.empty() ? "" : ".") + s.key;
  return out;
}

// A fault in the value at the path, placed at the line and column where that value stands, or
// where the nearest value around it stands when the value itself is missing ("events").
ContentError faultAt(const std::string& text, const std::string& file, const std::vector<JsonStep>& steps,
                     const std::string& fault) {
  TextPlace place;
  // Starts one above the path's length because the test lowers known before the body uses it: a
  // path of two steps is tried at lengths 2, 1 and 0, the last being the root. A line of 0 means
  // not found, and the longest prefix that has a place wins.
  for (std::size_t known = steps.size() + 1; known-- > 0 && !place.line;)
    place = locateJsonPath(text, std::vector<JsonStep>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(known)));
  return ContentError(file, pathText(steps), fault, place.line, place.column, "");
}

int lineAt(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Lines of offsets that only grow, counted on from the last one: a script of many events is read
// in one pass instead of one pass per event.
class LineCounter {
 public:
  explicit LineCounter(const std::string& text) : text_(text) {}
  int lineAt(std::size_t offset) {
    offset = std::min(offset, text_.size());
    // A step backwards is counted from the start of the text and leaves the stored position alone,
    // so later forward calls still go on from there.
    if (offset < at_) return gloam::lineAt(text_, offset);
    line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(at_), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    at_ = offset;
    return line_;
  }

 private:
  // Held by reference, so the text must outlive the counter and stay unchanged.
  const std::string& text_;
  // at_ and line_ move together: line_ is always the line on which offset at_ stands.
  std::size_t at_ = 0;
  int line_ = 1;
};

// Byte offsets where the elements of the array one level inside the root object begin. The JSON
// library reports no positions of values, so the text is walked once more to give each event the
// line it starts on.
std::vector<std::size_t> elementOffsets(const std::string& text) {
  // Runs on text that has already parsed, so brackets balance and strings close; the walk does no
  // checking of its own.
  std::vector<std::size_t> offsets;
  int depth = 0;
  bool inString = false, escaped = false, expectElement = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Brackets and commas inside a string are skipped. A backslash also shields the character
    // after it, so an escaped quote does not end the string.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    // The first non-space character after the opening bracket or a comma starts an element, unless
    // it closes an empty array. It goes on into the switch below, because it may itself be a brace
    // or quote that has to be counted.
    if (expectElement && !std::isspace(static_cast<unsigned char>(c))) {
      if (c != ']') offsets.push_back(i);
      expectElement = false;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '{':
      case '[':
        // The root object is depth 1 and its array depth 2, so in {"events": [{"down": ["A"]}]}
        // the inner key list opens at depth 4 and adds no offset.
        if (++depth == 2 && c == '[') expectElement = true;
        break;
      case '}':
      case ']':
        --depth;
        break;
      case ',':
        // Commas between the keys of an event stand at depth 3 or deeper and are passed over.
        if (depth == 2) expectElement = true;
        break;
      default:
        break;
    }
  }
  return offsets;
}

// Reads and checks one event. A failed check throws and never returns, so the code after it can
// rely on the value's type and size. The index serves only the paths in messages; the line is also
// stored in the event.
class EventReader {
 public:
  EventReader(const std::string& text, const std::string& file, std::size_t index, int line)
      : text_(text), file_(file), index_(index), line_(line) {}

  // The JSON library hands out keys sorted by name, not in file order, so rules that involve
  // several keys are checked after the loop.
  InputScript::Event read(const json& value) {
    if (!value.is_object()) fail({}, "an event must be an object, not " + std::string(value.type_name()));
    InputScript::Event e;
    e.line = line_;
    bool hasTime = false, doesSomething = false;
    for (const auto& [key, v] : value.items()) {
      if (key == "frame") {
        // 3.0 is refused because it is stored as a floating number. An integer too large for 64
        // signed bits turns negative in the conversion and is refused with the negative ones.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0) fail({member("frame")}, "\"frame\" must be a non-negative integer");
        e.frame = v.get<std::int64_t>();
        continue;
      }
      if (key == "time") {
        // Written as not at least 0, rather than below 0, so that a NaN would fail as well.
        if (!v.is_number() || !(v.get<double>() >= 0) || !std::isfinite(v.get<double>()))
          fail({member("time")}, "\"time\" must be a non-negative number of seconds");
        e.time = v.get<double>();
        hasTime = true;
        continue;
      }
      doesSomething = true;
      if (key == "down" || key == "up")
        (key == "down" ? e.down : e.up) = keys(key, v);
      else if (key == "axes")
        e.axes = axes(v);
      else if (key == "pointer")
        e.pointer = vector2({member("pointer")}, "\"pointer\"", v);
      else if (key == "touches")
        e.touches = touches(v);
      else if (key == "head")
        e.head = head(v);
      else if (key == "gamepad")
        e.gamepad = gamepad(v);
      else if (key == "gyro")
        e.gyro = {true, v.is_null() ? std::nullopt : std::optional<Vector3>(vector3({member("gyro")}, "\"gyro\"", v))};
      else if (key == "controller")
        e.controllerConnected = controller(v);
      else
        fail({member(key)}, "unknown event key \"" + key +
             "\" (expected frame, time, down, up, axes, pointer, touches, head, gamepad, gyro, controller)");
    }
    // The frame is optional and shows by itself whether it was given, even as 0; the time is a
    // plain number and needs the flag.
    if (e.frame && hasTime) fail({}, "an event has either \"frame\" or \"time\", not both");
    if (!e.frame && !hasTime) fail({}, "the event needs \"frame\" or \"time\"");
    if (!doesSomething)
      fail({}, "the event does nothing: give keys, axes, pointer, touches, head, gamepad, gyro or controller");
    return e;
  }

 private:
  // at: the path of the faulty value inside the event.
  [[noreturn]] void fail(std::vector<JsonStep> at, const std::string& fault) const {
    // Callers pass the path inside the event; for the event with index 3, touches[0] becomes
    // events[3].touches[0], which can be located in the whole text.
    at.insert(at.begin(), {member("events"), element(index_)});
    throw faultAt(text_, file_, at, fault);
  }

  std::vector<Key> keys(const std::string& field, const json& v) const {
    if (!v.is_array()) fail({member(field)}, "\"" + field + "\" must be a list of key names");
    std::vector<Key> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const json& name = v[i];
      const std::vector<JsonStep> at = {member(field), element(i)};
      if (!name.is_string()) fail(at, "\"" + field + "\" must list key names as strings");
      auto key = keyFromName(name.get<std::string>());
      // None is a key the lookup may return, but it stands for no key, so it is refused like an
      // unknown name.
      if (!key || *key == Key::None) fail(at, "\"" + field + "\": unknown key \"" + name.get<std::string>() + "\"");
      out.push_back(*key);
    }
    return out;
  }

  std::vector<std::pair<Axis, std::optional<float>>> axes(const json& v) const {
    if (!v.is_object()) fail({member("axes")}, "\"axes\" must be an object of axis names and values");
    std::vector<std::pair<Axis, std::optional<float>>> out;
    for (const auto& [name, value] : v.items()) {
      auto axis = axisFromName(name);
      if (!axis) fail({member("axes"), member(name)}, "\"axes\": unknown axis \"" + name + "\"");
      if (!value.is_number() && !value.is_null()) fail({member("axes"), member(name)}, "\"axes\": \"" + name + "\" must be a number or null");
      // A null stays in the list as an axis without a value, so that apply still passes it on; an
      // axis that is not listed is not touched.
      out.emplace_back(*axis, value.is_null() ? std::nullopt : std::optional<float>(value.get<float>()));
    }
    return out;
  }

  Vector2 vector2(const std::vector<JsonStep>& at, const std::string& what, const json& v) const {
    // The size is tested before the elements are read, since indexing a constant JSON array past
    // its end is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) fail(at, what + " must be [x, y]");
    return Vector2(v[0].get<float>(), v[1].get<float>());
  }

  Vector3 vector3(const std::vector<JsonStep>& at, const std::string& what, const json& v) const {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      fail(at, what + " must be [x, y, z]");
    return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }

  // Takes the path by value, so the caller's copy stays as it was and serves for the touch's next
  // key.
  static std::vector<JsonStep> with(std::vector<JsonStep> at, const std::string& key) {
    at.push_back(member(key));
    return at;
  }

  static std::optional<TouchPhase> phase(const std::string& name) {
    static const std::pair<const char*, TouchPhase> kPhases[] = {{"Began", TouchPhase::Began},
                                                                 {"Moved", TouchPhase::Moved},
                                                                 {"Stationary", TouchPhase::Stationary},
                                                                 {"Ended", TouchPhase::Ended},
                                                                 {"Canceled", TouchPhase::Canceled}};
    // The match is exact, case included: "began" finds nothing.
    for (const auto& [n, p] : kPhases)
      if (name == n) return p;
    return std::nullopt;
  }

  std::vector<InputScript::ScriptedTouch> touches(const json& v) const {
    if (!v.is_array()) fail({member("touches")}, "\"touches\" must be a list of touches");
    std::vector<InputScript::ScriptedTouch> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const json& t = v[i];
      const std::vector<JsonStep> at = {member("touches"), element(i)};
      if (!t.is_object()) fail(at, "a touch must be an object with \"id\", \"phase\" and \"position\"");
      InputScript::ScriptedTouch touch;
      // A touch left without these keys would look like one with default values, so their presence
      // is tracked apart.
      bool hasId = false, hasPhase = false;
      for (const auto& [key, value] : t.items()) {
        if (key == "id") {
          if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
            fail(with(at, "id"), "a touch's \"id\" must be a non-negative integer");
          touch.id = value.get<std::int64_t>();
          hasId = true;
        } else if (key == "phase") {
          auto p = value.is_string() ? phase(value.get<std::string>()) : std::nullopt;
          // The value is dumped as JSON so that one of the wrong type can be shown too, such as 3
          // or null.
          if (!p) fail(with(at, "phase"), "a touch's \"phase\" must be Began, Moved, Stationary, Ended or Canceled, not " + value.dump());
          touch.phase = *p;
          hasPhase = true;
        } else if (key == "position") {
          touch.position = vector2(with(at, "position"), "a touch's \"position\"", value);
        } else {
          fail(with(at, key), "unknown touch key \"" + key + "\" (expected id, phase, position)");
        }
      }
      if (!hasId || !hasPhase) fail(at, "a touch needs \"id\" and \"phase\"");
      // applyTouch reads the position of these two phases without testing it, so this check must
      // stay in step with it. The other phases may leave the position out.
      if ((touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) && !touch.position)
        fail(at, "a touch that begins or moves needs a \"position\"");
      out.push_back(touch);
    }
    return out;
  }

  // Null gives a setting that is given but empty, which apply passes on as such, unlike a missing
  // key. The rotation is read as Euler angles. The key must be known to exist before it is
  // indexed, because the object is constant.
  InputScript::Setting<Quaternion> head(const json& v) const {
    if (v.is_null()) return {true, std::nullopt};
    if (!v.is_object() || v.size() != 1 || !v.contains("rotation"))
      fail({member("head")}, "\"head\" must be {\"rotation\": [x, y, z]} or null");
    return {true, Quaternion::euler(vector3({member("head"), member("rotation")}, "\"head\" rotation", v["rotation"]))};
  }

  InputScript::Setting<std::string> gamepad(const json& v) const {
    if (v.is_null()) return {true, std::nullopt};
    if (!v.is_string() || v.get<std::string>().empty()) fail({member("gamepad")}, "\"gamepad\" must be a gamepad name or null");
    return {true, v.get<std::string>()};
  }

  InputScript::Setting<bool> controller(const json& v) const {
    if (v.is_null()) return {true, std::nullopt};
    if (!v.is_object() || v.size() != 1 || !v.contains("connected") || !v["connected"].is_boolean())
      fail({member("controller")}, "\"controller\" must be {\"connected\": true or false} or null");
    return {true, v["connected"].get<bool>()};
  }

  const std::string& text_;
  const std::string& file_;
  std::size_t index_;
  int line_;
};


}  // namespace

// The read is limited by the size cap before any parsing, and the path becomes the file name shown
// in every fault.
InputScript InputScript::load(const std::filesystem::path& path) {
  const std::vector<unsigned char> bytes = caps::readCapped(path, caps::kInputScriptBytes, "scripted input");
  return parse(std::string(bytes.begin(), bytes.end()), path.string());
}

InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
  json document;
  // Text that is not JSON has no value to point at, so this error carries an empty path and gets
  // its place from the byte offset of the fault.
  if (JsonFault fault; !parseJsonText(text, document, fault)) {
    const TextPlace place = textPlaceAt(text, fault.offset);
    throw ContentError(fileName, "", fault.fault, place.line, place.column, "");
  }
  if (!document.is_object() || !document.contains("events"))
    throw faultAt(text, fileName, {member("events")}, "the file must hold an object {\"events\": [...]}");
  // elementOffsets depends on this check: a second array beside "events" would add its own offsets
  // and shift the lines of the events.
  for (const auto& [key, value] : document.items())
    if (key != "events") throw faultAt(text, fileName, {member(key)}, "unknown key \"" + key + "\" (expected events)");
  const json& events = document["events"];
  if (!events.is_array()) throw faultAt(text, fileName, {member("events")}, "\"events\" must be a list");

  std::vector<std::size_t> offsets = elementOffsets(text);
  LineCounter lines(text);
  InputScript script;
  for (std::size_t i = 0; i < events.size(); ++i) {
    int line = i < offsets.size() ? lines.lineAt(offsets[i]) : 1;
    script.events_.push_back(EventReader(text, fileName, i, line).read(events[i]));
  }
  script.sortEvents();
  return script;
}

namespace {

void applyTouch(const InputScript::ScriptedTouch& t, InputSystem& input) {
  // The same id in later events gives the same source, so a finger can begin, move and end across
  // events: id 3 is always 2^40 + 3.
  std::int64_t source = kScriptedTouchBase + t.id;
  switch (t.phase) {
    case TouchPhase::Began:
      input.beginTouch(source, *t.position);
      break;
    case TouchPhase::Moved:
      input.moveTouch(source, *t.position);
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // Ending a touch takes no position, so a final one has to be sent as a move first.
      if (t.position) input.moveTouch(source, *t.position);
      input.endTouch(source, t.phase == TouchPhase::Canceled);
      break;
  }
}

// The order is fixed here and does not follow the order of keys in the file. Releases go before
// presses, so a key listed in both is reported up and then down.
void apply(const InputScript::Event& e, InputSystem& input) {
  if (e.gamepad.given) input.setScriptedGamepad(e.gamepad.value);
  if (e.pointer) input.movePointerTo(*e.pointer);
  for (Key k : e.up) input.reportKey(k, false);
  for (Key k : e.down) input.reportKey(k, true);
  for (const auto& [axis, value] : e.axes) input.overrideAxis(axis, value);
  for (const InputScript::ScriptedTouch& t : e.touches) applyTouch(t, input);
  if (e.head.given) input.setScriptedHead(e.head.value);
  if (e.gyro.given) input.setGyroRate(e.gyro.value);
  if (e.controllerConnected.given) input.setScriptedControllerConnected(e.controllerConnected.value);
}

}  // namespace

void InputScript::sortEvents() {
  // Call once, after the last event is added, since this appends to the queues. Events with frame
  // 5, time 1.0 and frame 2 give byFrame_ 0, 2 and byTime_ 1; sorting then makes byFrame_ 2, 0.
  for (std::size_t i = 0; i < events_.size(); ++i) (events_[i].frame ? byFrame_ : byTime_).push_back(i);
  std::ranges::stable_sort(byFrame_, {}, [&](std::size_t i) { return *events_[i].frame; });
  std::ranges::stable_sort(byTime_, {}, [&](std::size_t i) { return events_[i].time; });
  // An event is due at most once, so this room is enough for the largest possible batch.
  due_.reserve(events_.size());
}

// Events whose moment was passed over are caught up: a call with frame 4 followed by one with
// frame 7 applies those of frames 5, 6 and 7 together.
void InputScript::applyDue(std::int64_t frame, double time, InputSystem& input) {
  due_.clear();
  while (nextByFrame_ < byFrame_.size() && *events_[byFrame_[nextByFrame_]].frame <= frame)
    due_.push_back(byFrame_[nextByFrame_++]);
  // A little slack so that a time of exactly k/60 s falls in frame k-1, not one later.
  while (nextByTime_ < byTime_.size() && events_[byTime_[nextByTime_]].time <= time + 1e-6)
    due_.push_back(byTime_[nextByTime_++]);
  // Sorting the indices puts the batch from both queues back into file order, so 4 and 1 become 1
  // and 4. This holds even where the events of one batch have different times.
  std::ranges::sort(due_);
  for (std::size_t i : due_) apply(events_[i], input);
}

}  // namespace gloam
