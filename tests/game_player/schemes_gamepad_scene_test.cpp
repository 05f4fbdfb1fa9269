// The gamepad set-up on the main menu's panel: a stick or buttons for the directions, buttons for
// action and run, each accepted on release and never the same one twice in a row, then the
// mapping copied into the settings; and the connection watch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/Settings.h"
#include "game/player/ControllerMovement.h"
#include "game/player/Gamepad.h"
#include "runtime/content/registry.h"
#include "runtime/render/texture.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/text.h"
#include "schemes_rig.h"

namespace gloam::test::schemes {
namespace {

// Stands in for the menu that owns the panel: counts the calls that finish the set-up.
class GamepadDoneProbe : public Behaviour {
 public:
  // Nothing resets this, so a test reads it as the total since the scene was loaded.
  int calls = 0;
  void GamepadMenu_Done() { ++calls; }
};

}  // namespace
}  // namespace gloam::test::schemes

namespace gloam {
using test::schemes::GamepadDoneProbe;
// Registration makes the type and its method reachable by name. Scene content asks for the
// component as "GamepadDoneProbe", and the finishing call is looked up as "GamepadMenu_Done", so
// both strings must match the ones used elsewhere.
GLOAM_REGISTER(GamepadDoneProbe) { type.base<Behaviour>().method("GamepadMenu_Done", &GamepadDoneProbe::GamepadMenu_Done); }
}  // namespace gloam

namespace gloam::test::schemes {
namespace {

// probeOn: "Menu" or "GamepadPanel" gets the menu stand-in.
json setUpScene(bool withSettings = true, const std::string& probeOn = "") {
  json objects = json::array();
  // Leaving this object out gives a scene in which the finished mapping has nowhere to be copied.
  if (withSettings)
    objects.push_back({{"name", "Settings"}, {"tag", "Settings"}, {"components", {component("Settings")}}});
  // The child names are part of the contract: the Panel constructor finds Description and
  // GamepadImage by path and uses the results without a null check.
  json panel = {{"name", "GamepadPanel"},
                {"components", {component("Gamepad")}},
                {"children",
                 {{{"name", "Description"}, {"components", {component("Text")}}},
                  {{"name", "GamepadImage"}, {"components", {component("Picture")}}}}}};
  json menu = {{"name", "Menu"}, {"components", {component("Canvas")}}};
  if (probeOn == "GamepadPanel") panel["components"].push_back(component("GamepadDoneProbe"));
  if (probeOn == "Menu") menu["components"].push_back(component("GamepadDoneProbe"));
  // The panel is copied into the menu here, so the probe has to be added to either object before
  // this line; a later change to the local panel would not reach the scene.
  menu["children"] = json::array({panel});
  objects.push_back(menu);
  return {{"objects", objects}};
}

// A loaded set-up scene with direct pointers to the parts the tests read. The pointers refer to
// objects inside w, so they are good only as long as this struct lives and its scene stays loaded.
struct Panel {
  TestWorld w;
  Gamepad* pad = nullptr;
  Text* text = nullptr;
  Picture* picture = nullptr;
  std::vector<std::shared_ptr<Texture>> images;

  explicit Panel(bool withSettings = true, const std::string& probeOn = "") {
    w.load(setUpScene(withSettings, probeOn));
    pad = w->find("Menu/GamepadPanel")->getComponent<Gamepad>();
    text = w->find("Menu/GamepadPanel/Description")->getComponent<Text>();
    picture = w->find("Menu/GamepadPanel/GamepadImage")->getComponent<Picture>();
    // Pointers to the six picture fields, so that the loop can fill them by index: slot i is the
    // field img(i + 1) and is compared in the tests with images[i].
    std::shared_ptr<Texture>* slots[] = {&pad->img1, &pad->img2, &pad->img3, &pad->img4, &pad->img5, &pad->img6};
    for (int i = 0; i < 6; ++i) {
      images.push_back(std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255},
                                                 "img" + std::to_string(i + 1)));
      // The texture for index 3 is still created, which keeps the numbering of images in step, but
      // img4 stays null.
      if (i != 3) *slots[i] = images.back();  // the "right" picture is missing
    }
    // Lets the panel start and show its first prompt, so a test can check "press up" straight
    // after construction.
    w.frames(2);
  }
  // One complete answer. The frames after the release are as necessary as those before it, because
  // the panel takes a button when it is let go, and the next tap must find it ready.
  void tap(Key key) {
    hold(w, key, true);
    w.frames(2);
    hold(w, key, false);
    w.frames(2);
  }
  // The stick's counterpart of tap: passing nullopt takes the override away, which the panel sees
  // as the stick returning to the centre, and that is when the direction is taken.
  void push(Axis axis, float value) {
    setAxis(w, axis, value);
    w.frames(2);
    setAxis(w, axis, std::nullopt);
    w.frames(2);
  }
  // Dereferences the lookup directly, so it must not be called on a Panel built with withSettings
  // false.
  Settings& settings() { return *w->find("Settings")->getComponent<Settings>(); }
};

// One way a pad may report its stick: the raw values that stand for up and left, and the axis
// names and flags the set-up should derive from them.
struct StickCase {
  const char* name;
  Axis upAxis;
  float up;
  Axis leftAxis;
  float left;
  const char *yAxis, *xAxis;
  // A flag is set when the raw value has the wrong sign for the movement, which wants up as +1 and
  // left as -1. Up read as -1 therefore gives yInv true, and left read as +1 gives xInv true.
  bool yInv, xInv;
};

TEST(SchemesGamepadScene, StickDirectionsGiveAxesWhoseFlagsReadUpAsForwardAndLeftAsLeft) {
  // Both signs of up and left are covered, and the last two rows swap the axes, so a mapping that
  // assumed Vertical always means forward would fail.
  const StickCase cases[] = {
      {"up reads v = -1", Axis::Vertical, -1, Axis::Horizontal, -1, "Vertical", "Horizontal", true, false},
      {"up reads v = +1, left h = +1", Axis::Vertical, 1, Axis::Horizontal, 1, "Vertical", "Horizontal", false, true},
      {"up reads h = +1, left from v", Axis::Horizontal, 1, Axis::Vertical, 1, "Horizontal", "Vertical", false, true},
      {"up reads h = -1, left v = -1", Axis::Horizontal, -1, Axis::Vertical, -1, "Horizontal", "Vertical", true, false},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for every row, because a finished set-up does not start again.
    Panel s;
    EXPECT_EQ(s.text->text, "press up");
    EXPECT_EQ(s.picture->texture, s.images[0]);

    // Done by hand instead of with push, so the prompt can be checked while the stick is still
    // held over.
    setAxis(s.w, c.upAxis, c.up);
    s.w.frames(3);
    EXPECT_EQ(s.text->text, "press up") << "taken once the stick is back in the centre";
    setAxis(s.w, c.upAxis, std::nullopt);
    s.w.frames(2);
    EXPECT_TRUE(s.pad->useAxis);
    EXPECT_EQ(s.text->text, "press left");
    EXPECT_EQ(s.picture->texture, s.images[1]);

    // This second direction settles the whole stick: the opposite ones follow from the sign, so
    // the next prompt is already the action button.
    s.push(c.leftAxis, c.left);
    EXPECT_EQ(s.text->text, "press action button") << "down and right are not asked of a stick";
    s.tap(Key::JoystickButton0);
    EXPECT_EQ(s.text->text, "press run button");
    EXPECT_EQ(s.picture->texture, s.images[5]);
    s.tap(Key::JoystickButton1);
    EXPECT_EQ(s.text->text, "");

    Settings& settings = s.settings();
    EXPECT_EQ(settings.yAxis, c.yAxis);
    EXPECT_EQ(settings.yAxisInv, c.yInv);
    EXPECT_EQ(settings.xAxis, c.xAxis);
    EXPECT_EQ(settings.xAxisInv, c.xInv);
    EXPECT_EQ(settings.btnFire1, static_cast<int>(Key::JoystickButton0));
    EXPECT_EQ(settings.btnFire2, static_cast<int>(Key::JoystickButton1));

    // The recorded mapping drives the gamepad movement: the pushed directions read forward and left.
    TestWorld game;
    // A second world plays the part of the game. The recorded names and flags are handed over as
    // component fields, so this half depends on nothing but what the set-up stored.
    game.load(scene(component("ControllerMovement", {{"useAxis", true},
                                                     {"xAxis", settings.xAxis},
                                                     {"xAxisInv", settings.xAxisInv},
                                                     {"yAxis", settings.yAxis},
                                                     {"yAxisInv", settings.yAxisInv}})));
    auto& controller = *game->find("Player")->getComponent<RBCharacterController>();
    setAxis(game, c.upAxis, c.up);
    game.frames(1);
    // Worked through for the first row: Vertical reads -1, yAxisInv is true, and the movement
    // input comes out as +1, forward.
    EXPECT_FLOAT_EQ(controller._MoveInput.y, 1);
    EXPECT_FLOAT_EQ(controller._MoveInput.x, 0);
    // The first axis is released before the second is pushed, so that the zero expected for y
    // below proves the two are not mixed up.
    setAxis(game, c.upAxis, std::nullopt);
    setAxis(game, c.leftAxis, c.left);
    game.frames(1);
    EXPECT_FLOAT_EQ(controller._MoveInput.x, -1);
    EXPECT_FLOAT_EQ(controller._MoveInput.y, 0);
  }
}

TEST(SchemesGamepadScene, ButtonsCountOnReleaseAndNeverTwiceInARow) {
  Panel s;
  // Two buttons are enough for all six answers, since a button is refused only when it repeats the
  // answer just before it.
  const Key a = Key::JoystickButton0, b = Key::JoystickButton1;
  hold(s.w, a, true);
  s.w.frames(3);
  EXPECT_EQ(s.text->text, "press up") << "not while held";
  hold(s.w, a, false);
  s.w.frames(2);
  EXPECT_FALSE(s.pad->useAxis);
  EXPECT_EQ(s.text->text, "press left");

  s.tap(a);
  EXPECT_EQ(s.text->text, "press left") << "the same button again is ignored";
  // Each pair holds the button to tap and the prompt that must follow. Up was answered with a, so
  // the series starts with b for left and alternates down to b for run, after which the text is
  // empty.
  const std::pair<Key, const char*> answers[] = {
      {b, "press down"}, {a, "press right"}, {b, "press action button"}, {a, "press run button"}, {b, ""}};
  for (const auto& [key, next] : answers) {
    s.tap(key);
    EXPECT_EQ(s.text->text, next);
  }
  EXPECT_EQ(s.picture->texture, s.images[5]) << "a missing picture leaves the last one";

  Settings& settings = s.settings();
  // An empty axis name goes with a button mapping; the directions are then in the btn fields.
  EXPECT_TRUE(settings.yAxis.empty());
  EXPECT_EQ(settings.btnUp, static_cast<int>(a));
  EXPECT_EQ(settings.btnLeft, static_cast<int>(b));
  EXPECT_EQ(settings.btnDown, static_cast<int>(a));
  EXPECT_EQ(settings.btnRight, static_cast<int>(b));
  EXPECT_EQ(settings.btnFire1, static_cast<int>(a));
  EXPECT_EQ(settings.btnFire2, static_cast<int>(b));

  s.tap(a);
  s.tap(b);
  EXPECT_EQ(settings.btnUp, static_cast<int>(a)) << "the set-up runs once";
}

// A stick nudged while a button answers "up" must not leave an axis for one direction: the pad
// would move forward and back only and ignore the buttons given for the other directions.
TEST(SchemesGamepadScene, AButtonAnsweringUpWhileTheStickIsOffCentreGivesAButtonMapping) {
  Panel s;
  const Key a = Key::JoystickButton0, b = Key::JoystickButton1;
  // The stick is off centre before the button goes down and returns only after the button is
  // released, so both kinds of answer overlap.
  setAxis(s.w, Axis::Vertical, 0.6f);
  s.w.frames(2);
  s.tap(a);
  setAxis(s.w, Axis::Vertical, std::nullopt);
  s.w.frames(2);
  EXPECT_FALSE(s.pad->useAxis);
  ASSERT_EQ(s.text->text, "press left");
  // Left, down, right, action and run in that order. The series begins with b because a has just
  // answered up.
  for (Key k : {b, a, b, a, b}) s.tap(k);
  ASSERT_EQ(s.text->text, "");

  Settings& settings = s.settings();
  EXPECT_TRUE(settings.yAxis.empty()) << settings.yAxis;
  EXPECT_TRUE(settings.xAxis.empty()) << settings.xAxis;
  EXPECT_EQ(settings.btnUp, static_cast<int>(a));
  EXPECT_EQ(settings.btnLeft, static_cast<int>(b));
  EXPECT_EQ(settings.btnRight, static_cast<int>(b));
}

TEST(SchemesGamepadScene, FinishingReachesTheMenuOnThePanelOrAboveIt) {
  for (const char* probeOn : {"Menu", "GamepadPanel"}) {
    SCOPED_TRACE(probeOn);
    Panel s(true, probeOn);
    // The std::string makes this a comparison of text; comparing probeOn with the literal directly
    // would compare two pointers.
    auto& probe = *s.w->find(probeOn == std::string("Menu") ? "Menu" : "Menu/GamepadPanel")->getComponent<GamepadDoneProbe>();
    // Five answers, for up, left, down, right and action. The sixth, run, is tapped after the loop
    // and is the one that finishes the set-up.
    for (Key k : {Key::JoystickButton0, Key::JoystickButton1, Key::JoystickButton0, Key::JoystickButton1,
                  Key::JoystickButton0}) {
      s.tap(k);
      EXPECT_EQ(probe.calls, 0) << "not before the run button";
    }
    s.tap(Key::JoystickButton1);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_FALSE(s.w.log.contains("No menu above GamepadPanel answers GamepadMenu_Done"));
  }
  // No probe on the panel or on the menu above it: finishing then leaves a line in the log.
  Panel alone;
  for (Key k : {Key::JoystickButton0, Key::JoystickButton1, Key::JoystickButton0, Key::JoystickButton1,
                Key::JoystickButton0, Key::JoystickButton1})
    alone.tap(k);
  EXPECT_TRUE(alone.w.log.contains("No menu above GamepadPanel answers GamepadMenu_Done"));
}

// The game's own main menu: its gamepad panel's set-up, answered by buttons, records the mapping
// and reaches the menu, which starts a game in the VR gamepad mode.
TEST(SchemesGamepadScene, TheMainMenusSetUpRecordsTheMappingAndStartsTheGame) {
  TestWorld w;
  w->loadSceneNow("MainMenu");
  w.frames(2);
  // Invoked by name, with an empty argument, and required to succeed, since the button answers
  // below mean nothing unless the gamepad panel has been opened.
  ASSERT_TRUE(invokeMethod(*w->find("MainMenu"), "MainMenu", "VRMenu_GamepadInput", EventArg{}));
  w.frames(2);
  // Four different buttons for the directions, so that a mix-up between them shows: right must be
  // button 3, and could not be mistaken for left, which is button 1. Action and run may reuse 0
  // and 1.
  for (Key k : {Key::JoystickButton0, Key::JoystickButton1, Key::JoystickButton2, Key::JoystickButton3,
                Key::JoystickButton0, Key::JoystickButton1}) {
    hold(w, k, true);
    w.frames(2);
    hold(w, k, false);
    w.frames(2);
  }
  const Settings& settings = *w->findComponent<Settings>();
  EXPECT_TRUE(settings.useVR);
  EXPECT_TRUE(settings.useController);
  EXPECT_TRUE(settings.yAxis.empty());
  EXPECT_EQ(settings.btnUp, static_cast<int>(Key::JoystickButton0));
  EXPECT_EQ(settings.btnRight, static_cast<int>(Key::JoystickButton3));
  EXPECT_EQ(settings.btnFire2, static_cast<int>(Key::JoystickButton1));
  // Waits for the scene change for at most 120 frames, two seconds at 60 frames a second, and
  // stops as soon as it happens. Without the limit a menu that never starts the game would hang
  // the test.
  for (int i = 0; i < 120 && w->sceneName() == "MainMenu"; ++i) w.frames(1);
  EXPECT_NE(w->sceneName(), "MainMenu") << "the game started";
}

TEST(SchemesGamepadScene, HighestHeldCodeWinsAndKeysCountLikeButtons) {
  Panel s;
  hold(s.w, Key::Space, true);
  hold(s.w, Key::JoystickButton5, true);
  s.w.frames(2);
  EXPECT_EQ(s.pad->actualbtn, Key::JoystickButton5);
  // No frame runs between the two releases, so the panel never sees Space held alone, which could
  // otherwise change the button it is about to accept.
  hold(s.w, Key::JoystickButton5, false);
  hold(s.w, Key::Space, false);
  s.w.frames(2);
  EXPECT_EQ(s.pad->btnUp, Key::JoystickButton5) << "the highest code held, counted on release";
  s.tap(Key::Space);
  EXPECT_EQ(s.pad->btnLeft, Key::Space);
}

TEST(SchemesGamepadScene, WithoutSettingsTheSetUpStillFinishes) {
  Panel s(false);
  for (Key k : {Key::JoystickButton0, Key::JoystickButton1, Key::JoystickButton0, Key::JoystickButton1,
                Key::JoystickButton0, Key::JoystickButton1})
    s.tap(k);
  EXPECT_EQ(s.text->text, "");
  // Read from the pad itself, because this scene has no settings object to look in. The sixth
  // answer, given for run, is kept in btnJump.
  EXPECT_EQ(s.pad->btnJump, Key::JoystickButton1);
}

TEST(SchemesGamepadScene, ConnectionWatchLooksEverySecond) {
  Panel s;
  // Counts log lines equal to the whole text, so repeated reports show up as a number above one,
  // which a plain contains check would hide.
  auto count = [&](const char* line) {
    return std::count(s.w.log.lines().begin(), s.w.log.lines().end(), std::string(line));
  };
  EXPECT_EQ(count("Connected"), 0);
  input(s.w).setScriptedGamepad("Test Pad");
  // With the 2 frames of the constructor this makes 32, about half a second. The 40 after it bring
  // the total to 72, past the first look at one second.
  s.w.frames(30);
  EXPECT_EQ(count("Connected"), 0) << "not looked at yet";
  s.w.frames(40);
  EXPECT_EQ(count("Connected"), 1);
  EXPECT_TRUE(s.pad->connected);
  // Two more seconds hold further looks that find the same pad, and these must stay silent.
  s.w.frames(120);
  EXPECT_EQ(count("Connected"), 1) << "only on a change";
  input(s.w).setScriptedGamepad(std::nullopt);
  // 70 frames are longer than a second, so a look falls inside them wherever the watch stands in
  // its interval.
  s.w.frames(70);
  EXPECT_EQ(count("Disconnected"), 1);
  EXPECT_FALSE(s.pad->connected);
}

}  // namespace
}  // namespace gloam::test::schemes
