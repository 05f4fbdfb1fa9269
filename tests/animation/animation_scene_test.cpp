/*
 * These tests run the animator, its controller and the clip player on small JSON files written to
 * a temporary content directory. The fixture writes the files first and then builds a world on
 * that directory. Each test loads a scene into the world, steps it in frames of 1/60 s and reads
 * back state names, clip times and the pose of the child "Arm". Frame counts are therefore times:
 * 30 frames are 0.5 s. The last test needs no scene and loads faulty controllers straight from
 * disk.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/animation/animation_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/clip_player.h"
#include "runtime/content/registry.h"
#include "runtime/core/content_error.h"
#include "support/test_world.h"

namespace gloam::test {

// Receives root motion and animation events.
class Walker : public Behaviour {
 public:
  int rootMotions = 0;
  Vector3 moved;
  std::vector<std::string> steps;
  // Only sums the motion and never applies it to the object, so the root motion test can tell
  // motion that was handed over from motion that was applied.
  void onRootMotion() override {
    ++rootMotions;
    moved += getComponent<Animator>()->deltaPosition();
  }
  void Step(std::string foot) { steps.push_back(foot); }
};
// Events find their target by this registered name: "Step" here must match the "method" in
// walk.json.
GLOAM_REGISTER(Walker) { type.base<Behaviour>().method("Step", &Walker::Step); }

namespace {

using nlohmann::json;

// Clips: "walk" moves the root 1 unit forward a second (1 s, looping, a step event at 0.5 s),
// "idle" turns the child "Arm" (1 s), "open" lifts "Arm" by 2 (0.5 s, once).
class Animation : public ::testing::Test {
 protected:
  // The directory has to exist before the writes, because an ofstream creates no directories and
  // write() reports no failure.
  void SetUp() override {
    std::filesystem::copy_file(projectContent() / "project.json", dir.path() / "project.json");
    std::filesystem::create_directories(dir.path() / "animations");
    // The empty path means the animated object itself, which makes this track root motion. A key
    // is time, x, y, z.
    write("animations/walk.json", R"({"loop": true, "tracks": [{"path": "", "position": [[0, 0, 0, 0], [1, 0, 0, 1]]}],
      "events": [{"time": 0.5, "method": "Step", "argument": "left"}]})");
    // Rotation keys hold Euler angles in degrees: 90 about y at 1 s, so 45 at 0.5 s.
    write("animations/idle.json", R"({"loop": true, "length": 1, "tracks": [{"path": "Arm", "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}]})");
    // Gives neither length nor loop: the clip ends at its last key, 0.5 s or 30 frames, and plays
    // once.
    write("animations/open.json", R"({"tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [0.5, 0, 2, 0]]}]})");
    // The two directions differ on purpose: Idle to Open fades for 0.1 s (6 frames), Open to Idle
    // takes no time. No transition leads to Walk, so a test has to play it by name.
    write("animations/door.json", R"({"parameters": {"openDoor": false}, "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "animations/idle.json"}, {"name": "Open", "clip": "animations/open.json"},
                 {"name": "Walk", "clip": "animations/walk.json", "speed": 2}],
      "transitions": [{"from": "Idle", "to": "Open", "when": {"openDoor": true}, "duration": 0.1},
                      {"from": "Open", "to": "Idle", "when": {"openDoor": false}, "duration": 0}]})");
    world = std::make_unique<TestWorld>(dir.path());
  }
  // The temporary stream closes at the end of the statement, so the text is on disk when the call
  // returns.
  void write(const std::string& path, const std::string& text) { std::ofstream(dir.path() / path) << text; }
  // Loads a door with one child and returns its animator, which the world owns. The flag is
  // spliced into the text as a bare JSON literal.
  Animator* animated(bool rootMotion = false) {
    world->load(json::parse(std::string(R"({"objects": [{"name": "Door", "components": [{"type": "Animator", "fields":
      {"controller": "animations/door.json", "applyRootMotion": )") + (rootMotion ? "true" : "false") +
                            R"(}}], "children": [{"name": "Arm"}]}]})"));
    return (*world)->find("Door")->getComponent<Animator>();
  }
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};

TEST_F(Animation, TheDefaultStatePlaysAndACrossFadeArrivesAtItsState) {
  Animator* a = animated();
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(a->currentClipName(), "idle");
  world->frames(30);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3f);
  EXPECT_EQ(a->object()->findChild("Arm")->localRotation(), Quaternion::euler(0, 45, 0));
  a->setBool("openDoor", true);  // keeps the controller's own Open -> Idle transition from firing
  a->crossFade("Open", 0.5f);    // half of 0.5 s
  EXPECT_TRUE(a->isInTransition());
  EXPECT_EQ(a->nextStateName(), "Open");
  // The fade lasts 0.25 s, which is 15 frames. Looking after 14 and after 16 leaves a frame on
  // either side for rounding.
  world->frames(14);
  EXPECT_TRUE(a->isInTransition());
  EXPECT_EQ(a->currentStateName(), "Idle");
  world->frames(2);
  EXPECT_FALSE(a->isInTransition());
  EXPECT_EQ(a->currentStateName(), "Open");
  world->frames(30);
  EXPECT_EQ(a->object()->findChild("Arm")->localPosition(), Vector3(0, 2, 0));
  // Unlike crossFade, play switches without a fade and starts the state at time 0.
  a->play("Idle");
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  // An unknown state is logged, not thrown.
  a->play("Nowhere");
  EXPECT_TRUE(world->log.contains("Animator on Door: no state \"Nowhere\""));
}

TEST_F(Animation, BoolsDriveTransitions) {
  Animator* a = animated();
  world->frames(1);
  a->setBool("openDoor", true);
  EXPECT_TRUE(a->getBool("openDoor"));
  world->frames(1);
  EXPECT_EQ(a->nextStateName(), "Open");
  // One frame started the 6-frame fade; seven more carry it past its end.
  world->frames(7);
  EXPECT_EQ(a->currentStateName(), "Open");
  a->setBool("openDoor", false);
  world->frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");  // a zero-length transition switches at once
  // A parameter the controller does not declare reads as false.
  EXPECT_FALSE(a->getBool("missing"));
}

TEST_F(Animation, RootMotionReachesTheBehavioursAndLeavesTheObjectInPlace) {
  Animator* a = animated(true);
  auto* walker = a->object()->addComponent<Walker>();
  // The clip moves along the object's own forward axis, so after this turn its z motion has to
  // arrive as world x.
  a->object()->setEulerAngles({0, 90, 0});  // facing +x
  a->play("Walk");
  world->frames(60);  // speed 2: two units, two laps
  EXPECT_EQ(a->object()->position(), Vector3::zero());
  // The callback comes once a frame, also in the frame where the clip wraps.
  EXPECT_EQ(walker->rootMotions, 60);
  EXPECT_NEAR(walker->moved.x, 2, 1e-3f);
  EXPECT_NEAR(walker->moved.z, 0, 1e-3f);
  // The step event fired once a lap, into every behaviour that registered it.
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"left", "left"}));
  // Without a behaviour the animator moves the object itself.
  a->object()->removeComponentNow(walker);
  // 0.5 s at speed 2 is one whole lap, so one unit along x.
  world->frames(30);
  EXPECT_NEAR(a->object()->position().x, 1, 1e-3f);
}

TEST_F(Animation, TheClipPlayerPlaysByNameAndStops) {
  world->load(json::parse(R"({"objects": [{"name": "Drawer", "components": [{"type": "ClipPlayer", "fields":
      {"clip": "animations/idle.json", "clips": ["animations/open.json"], "playAutomatically": false}}],
      "children": [{"name": "Arm"}]}]})"));
  auto* p = (*world)->find("Drawer")->getComponent<ClipPlayer>();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->play("open"));
  // "open" lasts 30 frames: it still plays after 29 and has ended after one more, leaving the arm
  // at its last key.
  world->frames(29);
  EXPECT_TRUE(p->isPlaying("open"));
  world->frames(1);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->object()->findChild("Arm")->localPosition(), Vector3(0, 2, 0));
  // Without a name the player takes its "clip" field, here idle.
  EXPECT_TRUE(p->play());
  EXPECT_TRUE(p->isPlaying("idle"));
  p->stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->play("nothing"));
  // The same clip may be added under a second name and is then found by that name.
  p->addClip(p->clip, "again");
  EXPECT_TRUE(p->play("again"));
}

TEST_F(Animation, BrokenControllersAndClipsNameTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Each case pairs a faulty controller with the place its error must give. The last controller is
  // sound itself but names a bad clip, so the place lies inside the clip file.
  for (Case c : {Case{R"({"states": []})", "states"},
                 Case{R"({"states": [{"name": "A", "clip": "animations/none.json"}]})", "states[0].clip"},
                 Case{R"({"states": [{"name": "A", "clip": "animations/idle.json"}], "transitions": [{"to": "B", "when": {}}]})", "transitions[0].to"},
                 Case{R"({"states": [{"name": "A", "clip": "animations/idle.json"}], "transitions": [{"to": "A", "when": {"x": true}}]})", "transitions[0].when.x"},
                 Case{R"({"states": [{"name": "A", "clip": "animations/bad.json"}]})", "tracks[0].position[1]"}}) {
    SCOPED_TRACE(c.text);
    // The key times run backwards, 1 then 0, so the second key, index 1, is the one reported.
    write("animations/bad.json", R"({"tracks": [{"position": [[1, 0, 0, 0], [0, 0, 0, 0]]}]})");
    write("animations/broken.json", c.text);
    try {
      AnimationController::load(dir.path() / "animations/broken.json", "animations/broken.json");
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the other cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.where(), c.where) << e.what();
    }
  }
}

}  // namespace
}  // namespace gloam::test
