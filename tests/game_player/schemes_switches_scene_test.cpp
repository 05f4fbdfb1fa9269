// Content that switches itself by the game's state: objects meant for another control mode, the
// headset's controller hint, and the preview cameras.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/interaction/Interactions.h"
#include "game/player/CameraController.h"
#include "game/player/OculusGamepadCheck.h"
#include "game_player/player_rig.h"
#include "runtime/input/input_system.h"
#include "runtime/xr/xr_system.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// Loads small scenes from JSON and checks that content turns objects on or off as the game's state
// asks. component() wraps a type name and its field values in the form the scene documents use,
// and the tests place the result in an object's component list. State is changed through live
// components or systems, and frames are run before the active flag is read; EnableCamera is the
// exception, acting inside the call. References to the switched objects are taken before the first
// frame.
json component(const char* type, json fields = json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// A hint survives only where a player with an Interactions component exists and its InputMode
// equals the hint's _InputMode. A missing player counts as no match, even for mode 0.
TEST(SchemesSwitchesScene, DependOnInputModeKeepsOnlyContentOfTheCurrentMode) {
  // playerMode is used only when interactions is set, so in the two rows without it the value has
  // no effect.
  struct Case {
    const char* name;
    bool player, interactions;
    int playerMode, objectMode;
    bool kept;
  };
  const Case cases[] = {
      {"same mode", true, true, 2, 2, true},
      {"touch content in a VR game", true, true, 2, 1, false},
      {"developer content in the developer mode", true, true, 0, 0, true},
      {"no player", false, false, 0, 0, false},
      {"player without interactions", true, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    json objects = json::array();
    if (c.player) {
      json player = {{"name", "Player"}, {"tag", "Playr"}, {"children", json::array()}};
      if (c.interactions)
        player["children"].push_back({{"name", "Interaction"}, {"components", {component("Interactions")}}});
      objects.push_back(player);
    }
    objects.push_back(
        {{"name", "Hint"}, {"components", {component("DependOnInputMode", {{"_InputMode", c.objectMode}})}}});
    w.load({{"objects", objects}});
    // The mode goes in after loading but before the first frame, because that frame makes the
    // decision. Set any later, it would no longer count.
    if (c.interactions) w->find("Player/Interaction")->getComponent<Interactions>()->InputMode = c.playerMode;
    SceneObject& hint = *w->find("Hint");
    w.frames(1);
    EXPECT_EQ(hint.activeSelf(), c.kept);

    if (c.interactions) {  // the test is made once
      // One above the hint's own mode can't match it: a hint of mode 2 kept under mode 2 now faces
      // mode 3. Staying active shows that the comparison isn't repeated each frame.
      w->find("Player/Interaction")->getComponent<Interactions>()->InputMode = c.objectMode + 1;
      w.frames(1);
      EXPECT_EQ(hint.activeSelf(), c.kept);
    }
  }
}

// The game manager sets the control mode in its own start; content placed before it in the scene
// file starts first and must still be judged by the mode the manager sets (touchscreen here).
TEST(SchemesSwitchesScene, DependOnInputModeDecidesAfterTheGameManagerWhereverItSits) {
  for (const bool beforeManager : {true, false}) {
    SCOPED_TRACE(beforeManager ? "before the game manager" : "after the game manager");
    TestWorld w;
    json scene = playerScene({.settings = json::object()});
    json& objects = scene["objects"];
    const json management = {{"name", "Management"},
                             {"tag", "Management"},
                             {"components", {component("Management", {{"Stage", 0}}), component("Stages")}}};
    const json hints[] = {{{"name", "TouchHint"}, {"components", {component("DependOnInputMode", {{"_InputMode", 1}})}}},
                          {{"name", "DeskHint"}, {"components", {component("DependOnInputMode", {{"_InputMode", 0}})}}}};
    if (beforeManager) {
      for (const json& hint : hints) objects.push_back(hint);
      objects.push_back(management);
    } else {
      objects.push_back(management);
      for (const json& hint : hints) objects.push_back(hint);
    }
    w.load(scene);
    SceneObject& touchHint = *w->find("TouchHint");
    SceneObject& deskHint = *w->find("DeskHint");
    w.frames(2);
    // The mode is checked first, which tells a manager that set another mode from hints that
    // judged too early.
    EXPECT_EQ(w->find("Player/Interaction")->getComponent<Interactions>()->InputMode, 1);
    EXPECT_TRUE(touchHint.activeSelf()) << "content of the touchscreen mode stays";
    EXPECT_FALSE(deskHint.activeSelf()) << "content of the developer mode goes";
  }
}

TEST(SchemesSwitchesScene, ControllerHintFollowsTheHeadsetController) {
  TestWorld w;
  // The hint is loaded inactive, so finding it active after one frame proves that the check
  // switched it on.
  w.load({{"objects",
           {{{"name", "Hint"}, {"active", false}},
            {{"name", "Check"}, {"components", {component("OculusGamepadCheck", {{"_Text", "Hint"}})}}}}}});
  auto& check = *w->find("Check")->getComponent<OculusGamepadCheck>();
  ASSERT_TRUE(check._Text);
  SceneObject& hint = *check._Text;
  w.frames(1);
  EXPECT_TRUE(hint.activeSelf()) << "no headset device: no controller";
  EXPECT_TRUE(check._ShowText);

  // Loading the device is enough for a controller to count as connected; the scripted state is
  // used further down to break and restore the connection.
  w->system<XRSystem>()->loadDevice("oculus");
  w.frames(2);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_FALSE(check._ShowText);

  hint.setActive(true);  // switched by someone else: left alone until the state changes
  w.frames(1);
  EXPECT_TRUE(hint.activeSelf());

  w->system<InputSystem>()->setScriptedControllerConnected(false);
  w.frames(1);
  EXPECT_TRUE(check._ShowText);
  w->system<InputSystem>()->setScriptedControllerConnected(true);
  w.frames(1);
  EXPECT_FALSE(hint.activeSelf());
}

TEST(SchemesSwitchesScene, CameraControllerShowsOneCameraAtATime) {
  TestWorld w;
  json objects = json::array();
  for (const char* name : {"Shed", "Fences", "Bridge", "Tools"}) objects.push_back({{"name", name}});
  objects.push_back({{"name", "Cameras"},
                     {"components",
                      {component("CameraController", {{"CameraShed", "Shed"},
                                                      {"CameraFences", "Fences"},
                                                      {"CameraBridge", "Bridge"},
                                                      {"CameraTools", "Tools"}})}}});
  w.load({{"objects", objects}});
  std::vector<std::pair<std::string, SceneObject*>> all;
  for (const char* name : {"Shed", "Fences", "Bridge", "Tools"}) all.emplace_back(name, w->find(name));
  // Joins the names of the active cameras in list order, so one comparison covers all four: two
  // left on would read "ShedFences".
  auto shown = [&] {
    std::string out;
    for (const auto& [name, o] : all)
      if (o->activeSelf()) out += name;
    return out;
  };
  w.frames(1);
  EXPECT_EQ(shown(), "Shed");
  auto& cameras = *w->find("Cameras")->getComponent<CameraController>();
  // Each row starts from the state the row before it left. "nothing" matches no camera and follows
  // camBridge, so Bridge staying on shows that an unknown name changes nothing.
  const std::pair<const char*, const char*> cases[] = {{"camTools", "Tools"},
                                                       {"camBridge", "Bridge"},
                                                       {"nothing", "Bridge"},
                                                       {"camFences", "Fences"},
                                                       {"camShed", "Shed"}};
  for (const auto& [camera, expected] : cases) {
    cameras.EnableCamera(camera);
    EXPECT_EQ(shown(), expected) << camera;
  }

  TestWorld sparse;  // cameras missing in the content are skipped
  sparse.load({{"objects",
                {{{"name", "Shed"}},
                 {{"name", "Cameras"}, {"components", {component("CameraController", {{"CameraShed", "Shed"}})}}}}}});
  SceneObject& shed = *sparse->find("Shed");
  sparse.frames(1);
  EXPECT_TRUE(shed.activeSelf());
  // A known name whose camera is missing still turns the others off: Shed goes although nothing
  // replaces it, unlike an unknown name, which leaves the view as it was.
  sparse->find("Cameras")->getComponent<CameraController>()->EnableCamera("camTools");
  EXPECT_FALSE(shed.activeSelf());
}

}  // namespace
}  // namespace gloam::test
