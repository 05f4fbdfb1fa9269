// Scripted input files: what a good file yields, and that every fault names the file, the line and
// column, the place and the fault.
#include "runtime/input/input_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/content_error.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Feeds JSON text to InputScript::parse, or a path to InputScript::load, and checks the events
// that come out or the ContentError that is thrown. A good script is read back field by field;
// faulty ones run as a table of BadScript rows through one parameterised test that compares file,
// line, column, JSON path and fault. The name given to parse stands in the messages as the file,
// while load uses the path itself. Lines and columns count from 1.
TEST(InputScript, ReadsEveryKindOfEvent) {
  InputScript script = InputScript::parse(R"({"events": [
    {"frame": 10, "down": ["W", "Mouse0"]},
    {"time": 2.5, "up": ["W"]},
    {"frame": 20, "axes": {"Mouse X": 0.5, "Horizontal": null}},
    {"frame": 25, "pointer": [640, 360]},
    {"frame": 30, "touches": [{"id": 0, "phase": "Began", "position": [100, 200]},
                              {"id": 1, "phase": "Ended"}]},
    {"frame": 40, "head": {"rotation": [10, 20, 0]}},
    {"frame": 41, "head": null},
    {"frame": 50, "gamepad": "Pad", "gyro": [0, 90, 0], "controller": {"connected": false}}
  ]})",
                                          "good.json");
  const auto& e = script.events();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].line, 2);
  EXPECT_EQ(e[0].frame, 10);
  EXPECT_EQ(e[0].down, (std::vector<Key>{Key::W, Key::Mouse0}));
  // An event timed in seconds leaves frame empty; that is how the two kinds are told apart.
  EXPECT_FALSE(e[1].frame);
  EXPECT_DOUBLE_EQ(e[1].time, 2.5);
  EXPECT_EQ(e[1].up, std::vector<Key>{Key::W});
  using AxisSetting = std::pair<Axis, std::optional<float>>;
  // The comparison depends on order: Horizontal comes before Mouse X although the script lists
  // them the other way round. A null in the script becomes an empty optional, distinct from a
  // setting of 0.
  EXPECT_EQ(e[2].axes, (std::vector<AxisSetting>{{Axis::Horizontal, std::nullopt}, {Axis::MouseX, 0.5f}}));
  EXPECT_FLOAT_EQ(e[3].pointer->x, 640);
  ASSERT_EQ(e[4].touches.size(), 2u);
  EXPECT_EQ(e[4].touches[1].phase, TouchPhase::Ended);
  EXPECT_FALSE(e[4].touches[1].position);
  EXPECT_EQ(e[4].line, 6);
  EXPECT_TRUE(e[5].head.given);
  // The angles pass through a quaternion and back, hence the tolerance.
  EXPECT_NEAR(e[5].head.value->eulerAngles().y, 20, 1e-3);
  // given says the key was present, value what it held. "head": null is therefore given without a
  // value, which an event with no head key could not be confused with.
  EXPECT_TRUE(e[6].head.given);
  EXPECT_FALSE(e[6].head.value);
  EXPECT_EQ(*e[7].gamepad.value, "Pad");
  EXPECT_FLOAT_EQ(e[7].gyro.value->y, 90);
  EXPECT_FALSE(*e[7].controllerConnected.value);
  EXPECT_EQ(e[7].line, 10);
}

// One faulty script and the error it must raise. Rows are filled by position, so the field order
// matters to the whole table.
struct BadScript {
  const char* text;
  // For an object member the place is the opening quote of its key, for a list element the element
  // itself.
  std::size_t line, column;  // of the faulty value, or where the syntax goes wrong
  const char* where;         // the JSON path of the faulty value; empty for a syntax error
  const char* fault;
};

class InputScriptFaults : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptFaults, NameFileLineColumnPlaceAndFault) {
  const BadScript& bad = GetParam();
  // FAIL() records the failure and returns, so it does not end up in the catch below. An exception
  // of another type is not caught here and fails the test as well.
  try {
    InputScript::parse(bad.text, "bad.json");
    FAIL() << "accepted: " << bad.text;
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.line(), bad.line) << e.what();
    EXPECT_EQ(e.column(), bad.column) << e.what();
    EXPECT_EQ(e.where(), bad.where) << e.what();
    // Only a part of the fault text is matched, so a row can quote just the telling words; the
    // other fields must match exactly.
    EXPECT_NE(e.fault().find(bad.fault), std::string::npos) << e.what();
    const std::string place = "bad.json:" + std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": ";
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the place.
    EXPECT_EQ(std::string(e.what()).rfind(place, 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptFaults,
    ::testing::Values(
        // Syntax: the place is where the parser stops, the end of the token it cannot take.
        BadScript{"{\"events\": [\n  {\"frame\": 1, \"down\": [\"W\"]},\n  {\"frame\": 2 \"up\": [\"W\"]}\n]}", 3, 18, "",
                  "invalid JSON"},
        BadScript{"{\"events\": [\n  {\"frame\": 1, \"down\": [\"W\"]}\n", 3, 1, "", "invalid JSON"},
        BadScript{"{\"events\": [\n  {\"frame\": 1e400, \"down\": [\"W\"]}\n]}", 2, 17, "", "number overflow parsing '1e400'"},
        BadScript{"{\"events\": [\n  {\"frame\": 1, \"down\": [\"W\",]}]}", 2, 29, "", "invalid JSON"},
        BadScript{"{\"events\": [\n  {\"frame\": 1, \"gamepad\": \"Pad}]}", 2, 34, "", "invalid JSON"},
        // The file as a whole.
        BadScript{"[1, 2]", 1, 1, "events", "{\"events\""},
        BadScript{"{\"events\": [],\n \"speed\": 2}", 2, 2, "speed", "unknown key \"speed\""},
        BadScript{"{\"events\": {}}", 1, 2, "events", "\"events\" must be a list"},
        // An event.
        BadScript{"{\"events\": [\n 3]}", 2, 2, "events[0]", "must be an object"},
        BadScript{"{\"events\": [\n {\"down\": [\"W\"]}]}", 2, 2, "events[0]", "needs \"frame\" or \"time\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"time\": 2, \"down\": [\"W\"]}]}", 2, 2, "events[0]", "not both"},
        BadScript{"{\"events\": [\n {\"frame\": 1}]}", 2, 2, "events[0]", "does nothing"},
        BadScript{"{\"events\": [\n {\"frame\": -1, \"down\": [\"W\"]}]}", 2, 3, "events[0].frame", "non-negative integer"},
        BadScript{"{\"events\": [\n {\"frame\": 1.5, \"down\": [\"W\"]}]}", 2, 3, "events[0].frame", "non-negative integer"},
        BadScript{"{\"events\": [\n {\"time\": \"soon\", \"down\": [\"W\"]}]}", 2, 3, "events[0].time", "\"time\" must be"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"press\": [\"W\"]}]}", 2, 15, "events[0].press",
                  "unknown event key \"press\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"a.b\": 1}]}", 2, 15, "events[0].a.b", "unknown event key \"a.b\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"[x]\": 1}]}", 2, 15, "events[0].[x]", "unknown event key \"[x]\""},
        // Its values.
        BadScript{"{\"events\": [\n  {\"frame\": 1, \"down\": [\"W\"]},\n\n  {\"frame\": 2, \"down\": [\"Wx\"]}]}", 4, 25,
                  "events[1].down[0]", "unknown key \"Wx\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"down\": \"W\"}]}", 2, 15, "events[0].down", "list of key names"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"down\": [\"None\"]}]}", 2, 24, "events[0].down[0]", "unknown key \"None\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"axes\": {\"Sideways\": 1}}]}", 2, 24, "events[0].axes.Sideways",
                  "unknown axis \"Sideways\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"axes\": {\"Vertical\": \"up\"}}]}", 2, 24, "events[0].axes.Vertical",
                  "number or null"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"pointer\": [1]}]}", 2, 15, "events[0].pointer", "\"pointer\" must be [x, y]"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Lifted\"}]}]}", 2, 37,
                  "events[0].touches[0].phase", "\"phase\" must be"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"touches\": [{\"phase\": \"Ended\"}]}]}", 2, 27, "events[0].touches[0]",
                  "needs \"id\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Began\"}]}]}", 2, 27,
                  "events[0].touches[0]", "needs a \"position\""},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Ended\", \"x\": 1}]}]}", 2, 55,
                  "events[0].touches[0].x", "unknown touch key \"x\""},
        BadScript{"{\"events\": [\n {\"frame\": 1,\n  \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"position\": [1]}]}]}", 3,
                  43, "events[0].touches[0].position", "\"position\" must be [x, y]"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"head\": {\"rotation\": [1, 2]}}]}", 2, 24, "events[0].head.rotation",
                  "[x, y, z]"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"head\": [1, 2, 3]}]}", 2, 15, "events[0].head", "\"head\" must be"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"gamepad\": \"\"}]}", 2, 15, "events[0].gamepad", "gamepad name or null"},
        BadScript{"{\"events\": [\n {\"frame\": 1, \"controller\": {\"connected\": 1}}]}", 2, 15, "events[0].controller",
                  "\"controller\" must be"},
        // Strings holding brackets and commas must not shift the places given to later events.
        BadScript{"{\"events\": [\n {\"frame\": 1, \"gamepad\": \"a [pad], {x}\"},\n {\"frame\": 2, \"up\": [7]}]}", 3, 22,
                  "events[1].up[0]", "as strings"}),
    // Numbered as well: several cases share a fault.
    [](const ::testing::TestParamInfo<BadScript>& info) {
      return "Line" + std::to_string(info.param.line) + "Column" + std::to_string(info.param.column) + "_" +
             caseName(info.param.fault) + "_" + std::to_string(info.index);
    });

// A file that cannot be opened raises the same ContentError type as bad content, so callers need
// one handler for both.
TEST(InputScript, UnreadableFileIsNamed) {
  try {
    InputScript::load("/nonexistent/input.json");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "/nonexistent/input.json");
    EXPECT_NE(e.fault().find("cannot be read"), std::string::npos);
  }
}

TEST(InputScript, LoadNamesTheFileOnDisk) {
  TempDir dir;
  auto path = dir.path() / "walk.json";
  std::ofstream(path) << "{\"events\": [\n\n {\"frame\": 3, \"down\": [\"Q\"], \"bogus\": 1}]}";
  try {
    InputScript::load(path);
    FAIL();
  } catch (const ContentError& e) {
    // The whole message is compared, including the accepted keys and their order, so a new event
    // key changes this expectation too.
    EXPECT_EQ(std::string(e.what()), path.string() +
                                         ":3:30: events[0].bogus: unknown event key \"bogus\" (expected frame, time, "
                                         "down, up, axes, pointer, touches, head, gamepad, gyro, controller)");
  }
}

}  // namespace
}  // namespace gloam::test
