/*
 * These tests play animations out of a glTF file and check the change from glTF's right-handed
 * frame to the game's left-handed one. doorGltf() builds the whole document in memory, with its
 * key data embedded as base64. The fixture writes it to a temporary content directory beside a
 * controller that uses it, then builds a world there. The playing tests load a frame with Door and
 * Hinge nodes, step it by 1/60 s and compare poses. The error test breaks a fresh copy of the
 * document for each case and checks the file and the place the error names.
 */
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animation_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/clip_player.h"
#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// Encodes the raw bytes of the floats for a data URI. The bytes keep the host's order while glTF
// buffers are little-endian, so this counts on a little-endian host. The single float 1.0 has
// bytes 00 00 80 3F and gives "AACAPw==".
std::string base64(const std::vector<float>& floats) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> bytes(floats.size() * sizeof(float));
  std::memcpy(bytes.data(), floats.data(), bytes.size());
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Packs up to three bytes into 24 bits, first byte highest. Bytes past the end count as zero,
    // which keeps the read inside the vector.
    const unsigned v = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
    out += digits[v >> 18 & 63];
    out += digits[v >> 12 & 63];
    // A last group of one byte gives two digits and "==", one of two bytes gives three digits and
    // "=".
    out += left > 1 ? digits[v >> 6 & 63] : '=';
    out += left > 2 ? digits[v & 63] : '=';
  }
  return out;
}

// glTF's rotation keys of "Open": none, then 90 degrees about (1, 1, 1) in glTF's right-handed frame.
const float kAxis = std::sin(0.25f * kPi) / std::sqrt(3.0f);
// A quaternion holds half the angle, so 90 degrees uses the sine and cosine of 45: about 0.408 on
// each axis and 0.707 for w, which together have length 1.
const float kCos = std::cos(0.25f * kPi);
// The same turn in the game's left-handed frame: about the mirrored axis, the other way round.
const Vector3 kGameAxis = Vector3(-1, -1, 1).normalized();

// A door frame whose nodes Door and Door/Hinge are animated by two animations:
// "Open" (1 s): Hinge turns (linear) and moves from (0, 0, 0) to (1, 2, 3) (interpolation left out).
// "Rattle" (1 s, looping by its extras): Door steps from z 1 to z 2 at 0.5 s; Hinge rises in y from
// 0 to 1 on a cubic spline with flat tangents.
json doorGltf() {
  // Row i becomes buffer view i and accessor i, so the samplers below refer to rows by these
  // numbers. In the spline row every key has three vectors: in-tangent, value, out-tangent. Two
  // keys make 6 vectors or 18 floats, and the second key's value is (0, 1, 0).
  const std::vector<std::vector<float>> data = {
      {0, 1},                                                            // 0: times
      {0, 0, 0, 1, kAxis, kAxis, kAxis, kCos},                           // 1: Hinge rotation
      {0, 0, 0, 1, 2, 3},                                                // 2: Hinge translation
      {0, 0.5f},                                                         // 3: step times
      {0, 0, 1, 0, 0, 2},                                                // 4: Door translation
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},            // 5: Hinge spline
  };
  const char* types[] = {"SCALAR", "VEC4", "VEC3", "SCALAR", "VEC3", "VEC3"};
  // Floats per element, in step with the types above. An accessor counts elements, not floats: row
  // 1 has 8 / 4 = 2 rotations.
  const int widths[] = {1, 4, 3, 1, 3, 3};
  std::vector<float> floats;
  json views = json::array(), accessors = json::array();
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The offset is the size gathered so far, so it has to be read before the row is appended. Row
    // 0 fills 8 bytes, hence row 1 starts at byte 8 and row 2 at byte 40.
    views.push_back({{"buffer", 0}, {"byteOffset", floats.size() * 4}, {"byteLength", data[i].size() * 4}});
    accessors.push_back({{"bufferView", i}, {"componentType", 5126}, {"count", data[i].size() / widths[i]}, {"type", types[i]}});
    floats.insert(floats.end(), data[i].begin(), data[i].end());
  }
  // Joins one sampler to one property of a node. Node 0 is Door and node 1 is Hinge.
  auto channel = [](int sampler, int node, const char* path) { return json{{"sampler", sampler}, {"target", {{"node", node}, {"path", path}}}}; };
  // The JSON library turns a brace list into an object when each element is a pair starting with a
  // string, else into an array. The extra braces around single objects make them arrays of one;
  // dropping a pair changes the document's shape.
  return {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Door"}, {"children", {1}}}, {{"name", "Hinge"}}}},
      {"buffers", {{{"byteLength", floats.size() * 4}, {"uri", "data:application/octet-stream;base64," + base64(floats)}}}},
      {"bufferViews", views},
      {"accessors", accessors},
      {"animations",
       {{{"name", "Open"},
         {"samplers", {{{"input", 0}, {"output", 1}, {"interpolation", "LINEAR"}}, {{"input", 0}, {"output", 2}}}},
         {"channels", {channel(0, 1, "rotation"), channel(1, 1, "translation")}}},
        {{"name", "Rattle"},
         {"extras", {{"loop", true}}},
         {"samplers", {{{"input", 3}, {"output", 4}, {"interpolation", "STEP"}}, {{"input", 0}, {"output", 5}, {"interpolation", "CUBICSPLINE"}}}},
         {"channels", {channel(0, 0, "translation"), channel(1, 1, "translation")}}}}},
  };
}

class GltfClips : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(projectContent() / "project.json", dir.path() / "project.json");
    std::filesystem::create_directories(dir.path() / "animations");
    write("animations/door.gltf", doorGltf().dump());
    // The first state names the bare file and gets its first animation, Open. The second picks one
    // by name after the '#'. With no defaultState given, the first state is the one that starts.
    write("animations/frame.json", R"({"states": [{"name": "Opening", "clip": "animations/door.gltf"},
      {"name": "Rattling", "clip": "animations/door.gltf#Rattle"}]})");
    world = std::make_unique<TestWorld>(dir.path());
  }
  void write(const std::string& path, const std::string& text) { std::ofstream(dir.path() / path) << text; }
  // A frame with Door/Hinge below it (Hinge scaled 2, which no clip animates) and the component given.
  SceneObject* frame(const json& component) {
    // The scale is there to show that a clip without scale keys leaves it alone.
    world->load({{"objects", {{{"name", "Frame"}, {"components", {component}},
                               {"children", {{{"name", "Door"}, {"children", {{{"name", "Hinge"}, {"scale", 2}}}}}}}}}}});
    return (*world)->find("Frame");
  }
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};

TEST_F(GltfClips, AnAnimatorPlaysTheFirstAnimationInTheGamesHandedness) {
  SceneObject* root = frame({{"type", "Animator"}, {"fields", {{"controller", "animations/frame.json"}}}});
  auto* animator = root->getComponent<Animator>();
  SceneObject* hinge = root->findChild("Door/Hinge");
  EXPECT_EQ(animator->currentClipName(), "Open");
  world->frames(30);
  // Halfway through the turn: 45 degrees about the mirrored axis.
  EXPECT_EQ(hinge->localRotation(), Quaternion::angleAxis(45, kGameAxis));
  // Changing handedness negates z: half of (1, 2, 3) is (0.5, 1, 1.5) and becomes (0.5, 1, -1.5).
  EXPECT_EQ(hinge->localPosition(), Vector3(0.5f, 1, -1.5f));
  world->frames(60);  // past the end of a clip that does not loop: it holds its last keys
  // The same pose is checked twice, first by components: the conversion negates x and y of the
  // quaternion and keeps z and w. The next line checks it as an angle about an axis.
  EXPECT_EQ(hinge->localRotation(), Quaternion(-kAxis, -kAxis, kAxis, kCos));
  EXPECT_EQ(hinge->localRotation(), Quaternion::angleAxis(90, kGameAxis));
  EXPECT_EQ(hinge->localPosition(), Vector3(1, 2, -3));
  EXPECT_EQ(hinge->localScale(), Vector3(2, 2, 2));
  // Open has no channel for Door, so this also shows that Rattle's keys do not leak into it.
  EXPECT_EQ(root->findChild("Door")->localPosition(), Vector3::zero());
}

TEST_F(GltfClips, AClipPlayerPlaysStepAndSplineKeysAndLoopsByTheExtras) {
  SceneObject* root = frame({{"type", "ClipPlayer"},
                             {"fields", {{"clip", "animations/door.gltf#Rattle"}, {"clips", {"animations/door.gltf#Open"}}}}});
  auto* player = root->getComponent<ClipPlayer>();
  SceneObject* door = root->findChild("Door");
  SceneObject* hinge = root->findChild("Door/Hinge");
  EXPECT_EQ(player->clipCount(), 2);
  // Nothing called play: the player starts its "clip" by itself unless told not to.
  EXPECT_TRUE(player->isPlaying("Rattle"));
  // Flat tangents from 0 to 1 follow 3u^2 - 2u^3, not the straight line.
  struct Case {
    int frames;
    float doorZ, hingeY;
  };
  // The frames add up to 15, 45 and 75, so u is 0.25, 0.75 and, after the wrap, 0.25 again. At
  // 0.25 the spline gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. The door's z holds 1 until 0.5 s,
  // then 2, both negated.
  for (Case c : {Case{15, -1, 0.15625f}, Case{30, -2, 0.84375f}, Case{30, -1, 0.15625f}}) {
    world->frames(c.frames);
    SCOPED_TRACE(c.frames);
    EXPECT_EQ(door->localPosition(), Vector3(0, 0, c.doorZ));
    EXPECT_NEAR(hinge->localPosition().y, c.hingeY, 1e-3f);
  }
  EXPECT_TRUE(player->isPlaying("Rattle"));
  EXPECT_TRUE(player->play("Open"));
  // One frame past the 1 s clip. Open has no loop extra, so it ends and leaves the hinge at its
  // last keys.
  world->frames(61);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(hinge->localPosition(), Vector3(1, 2, -3));
}

TEST_F(GltfClips, BrokenFilesGiveErrorsNamingTheFileAndThePlace) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void(json&)> breakIt;
    const char* where;
  };
  // Leaves the document whole, for cases where the requested path is what is wrong.
  auto none = [](json&) {};
  // Some faults show only in the numbers. A count of 50 vectors needs 600 bytes where the buffer
  // has 168. Accessor 2 holds two 3-vectors: too narrow for rotations, and too few for a two-key
  // spline, which needs six. A node without a name breaks the path that leads to Hinge.
  const Case cases[] = {
      {"missing animation", "animations/broken.gltf#Close", none, "animations"},
      {"no animations", "animations/broken.gltf", [](json& d) { d.erase("animations"); }, "animations"},
      {"missing accessor", "animations/broken.gltf", [](json& d) { d["animations"][0]["samplers"][0]["input"] = 99; },
       "animations[0].samplers[0].input"},
      {"accessor past its buffer", "animations/broken.gltf", [](json& d) { d["accessors"][2]["count"] = 50; }, "accessors[2]"},
      {"rotation of three components", "animations/broken.gltf", [](json& d) { d["animations"][0]["samplers"][0]["output"] = 2; },
       "accessors[2]"},
      {"too few spline tangents", "animations/broken.gltf#Rattle", [](json& d) { d["animations"][1]["samplers"][1]["output"] = 2; },
       "animations[1].samplers[1].output"},
      {"unknown interpolation", "animations/broken.gltf", [](json& d) { d["animations"][0]["samplers"][0]["interpolation"] = "BOUNCE"; },
       "animations[0].samplers[0].interpolation"},
      {"unnamed node above the animated one", "animations/broken.gltf", [](json& d) { d["nodes"][0].erase("name"); }, "nodes[0]"},
      {"not glTF", "animations/broken.gltf", [](json& d) { d = "not a model"; }, ""},
      {"a part of a JSON clip", "animations/frame.json#Open", none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh document each time keeps one case's damage out of the next.
    json doc = doorGltf();
    c.breakIt(doc);
    write("animations/broken.gltf", doc.dump());
    try {
      // Many cases load the same path and expect different errors, so a failed load must not be
      // remembered.
      world->content().asset<AnimationClip>(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // The path may end in '#' and an animation name, so the expected file comes from
      // contentFilePath rather than from the path itself.
      EXPECT_EQ(std::filesystem::path(e.file()), dir.path() / contentFilePath(c.path)) << e.what();
      EXPECT_EQ(e.where(), c.where) << e.what();
    }
  }
  // A controller's state names the clip's file too.
  write("animations/closing.json", R"({"states": [{"name": "Closing", "clip": "animations/door.gltf#Close"}]})");
  try {
    AnimationController::load(dir.path() / "animations/closing.json", "animations/closing.json");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("door.gltf"), std::string::npos) << e.what();
    // The fault has to quote the missing name and list the names that do exist.
    EXPECT_NE(e.fault().find("\"Close\""), std::string::npos) << e.what();
    EXPECT_NE(e.fault().find("\"Open\", \"Rattle\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace gloam::test
