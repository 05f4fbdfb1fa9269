// The menus in the world on the project's own scenes: the headset main menu pointed at by the
// controller's ray or by the gaze, its slots and deletion, a headset game started from it; the VR
// pause menu opened by the gaze button in phone VR and by Back on the headset, keeping the gaze
// clicks at real-time pace while the game nearly stops, and left in both editions; the
// reduce-flashing switch of both menus' settings.
#include <gtest/gtest.h>

#include "game/core/GameSaveStore.h"
#include "game/core/SaveTypeSettings.h"
#include "game/core/Settings.h"
#include "game/interaction/Interactions.h"
#include "game/menus/MenuPointer.h"
#include "game/menus/OculusMainMenu.h"
#include "game/menus/VRPauseMenu.h"
#include "game/player/ReticleSprite.h"
#include "game/player/VRMovement.h"
#include "game/story/SaveSlots.h"
#include "runtime/core/app.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/widget.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// By its path from a root of the scene, switched off or not.
SceneObject* findAnywhere(TestWorld& w, const std::string& path) {
  if (SceneObject* o = w->find(path)) return o;
  for (const auto& r : w->roots()) {
    if (path == r->name) return r.get();
    if (path.rfind(r->name + "/", 0) == 0)
      if (SceneObject* o = r->findChild(path.substr(r->name.size() + 1))) return o;
  }
  return nullptr;
}

bool shown(TestWorld& w, const std::string& path) {
  SceneObject* o = findAnywhere(w, path);
  return o && o->activeInScene();
}

std::string textOf(TestWorld& w, const std::string& path) {
  SceneObject* o = findAnywhere(w, path);
  return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "<none>";
}

void look(TestWorld& w, Vector3 euler) { w->system<InputSystem>()->setScriptedHead(Quaternion::euler(euler)); }

// The trigger (Return) or Back (Escape) pressed for a frame and let go.
void press(TestWorld& w, Key key) {
  w->system<InputSystem>()->reportKey(key, true);
  w.frames(1);
  w->system<InputSystem>()->reportKey(key, false);
  w.frames(1);
}

void waitForScene(TestWorld& w, const std::string& scene) {
  for (int i = 0; i < 120 && w->sceneName() != scene; ++i) w.frames(1);
  ASSERT_EQ(w->sceneName(), scene);
}

void saveSlot(int slot, const std::string& scene, int stage) {
  SaveTypeGame game;
  game._Date = "9.5.2024";
  game._Time = "09:07";
  game._Scene = scene;
  game._Stage = stage;
  ASSERT_TRUE(gameSaveStore().save(slotKey(slot, "/SaveGame"), game));
}

// Head poses that rest the controller's ray (or the gaze) on the headset menu's buttons.
const Vector3 kAtMiddle{0, 0, 0};     // "Play", and slot 2's block
const Vector3 kAtSlotOne{0, -24, 0};  // slot 1's block

const char* kMenu = "OculusMainMenu/";

void openHeadsetMenu(TestWorld& w) {
  w->loadSceneNow("Oculus_MainMenu");
  look(w, kAtMiddle);
  w.frames(3);
}

Widget* lit(TestWorld& w) { return w->findComponent<MenuPointer>()->highlighted(); }
Widget* widgetAt(TestWorld& w, const std::string& path) {
  SceneObject* o = findAnywhere(w, path);
  return o ? o->getComponent<Widget>() : nullptr;
}

TEST(VRMenusScene, TheControllerRayLightsTheButtonItMeetsAndTheTriggerPressesIt) {
  TestWorld w;
  openHeadsetMenu(w);
  EXPECT_EQ(XR::loadedDeviceName(), "oculus") << "the menu is seen through the headset";
  ASSERT_EQ(lit(w), widgetAt(w, std::string(kMenu) + "StartMenu/Play"));
  ASSERT_TRUE(shown(w, "PointerLine"));
  EXPECT_NEAR(w->find("PointerLine")->localScale().z, 2.0f, 0.3f) << "the line ends at the panel";
  press(w, Key::Return);
  EXPECT_TRUE(shown(w, std::string(kMenu) + "SavegameMenu"));
  EXPECT_FALSE(shown(w, std::string(kMenu) + "StartMenu"));
  w.frames(1);
  EXPECT_EQ(lit(w), widgetAt(w, std::string(kMenu) + "SavegameMenu/GameBlock_2_New"));
  look(w, kAtSlotOne);
  w.frames(1);
  EXPECT_EQ(lit(w), widgetAt(w, std::string(kMenu) + "SavegameMenu/GameBlock_1_New"));
  look(w, {0, 90, 0});
  w.frames(1);
  EXPECT_EQ(lit(w), nullptr) << "looking at the wall lights nothing";
}

// Without the controller the gaze points: resting on a button for the auto-click time clicks it
// once; the line is not drawn.
TEST(VRMenusScene, WithoutTheControllerTheGazeRestsOnAButtonToClickIt) {
  struct Case {
    int frames;
    bool clicked;
  };
  for (const Case c : {Case{70, false}, Case{85, true}, Case{300, true}}) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames");
    TestWorld w;
    w->system<InputSystem>()->setScriptedControllerConnected(false);
    openHeadsetMenu(w);
    look(w, {8, 0, 0});  // the gaze from the eyes meets "Settings", the row below "Play"
    w.frames(c.frames);
    EXPECT_FALSE(shown(w, "PointerLine"));
    EXPECT_EQ(shown(w, std::string(kMenu) + "SettingsMenu"), c.clicked);
    SceneObject* button = findAnywhere(w, std::string(kMenu) + "StartMenu/Settings");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getComponent<Button>()->clicks(), c.clicked ? 1 : 0);
  }
}

TEST(VRMenusScene, HeadsetSlotsShowTheirSavesAndDeletionReturnsSilentlyToTheSlots) {
  TestWorld w;
  openHeadsetMenu(w);
  saveSlot(2, "Level_3", 5);
  openHeadsetMenu(w);  // the slots are checked when the menu opens
  OculusMainMenu& menu = *w->findComponent<OculusMainMenu>();
  menu.MainMenu_StartGame();
  const std::string slots = std::string(kMenu) + "SavegameMenu/";
  EXPECT_TRUE(shown(w, slots + "GameBlock_1_New"));
  EXPECT_TRUE(shown(w, slots + "GameBlock_2_Load"));
  EXPECT_EQ(textOf(w, slots + "GameBlock_2_Load/GameDateTxt"), "9.5.2024");
  EXPECT_EQ(textOf(w, slots + "GameBlock_2_Load/GameTimeTxt"), "09:07");
  EXPECT_TRUE(shown(w, slots + "GameBlock_3_New"));

  menu.SavegameMenu_DeleteBlock_2();
  EXPECT_TRUE(shown(w, std::string(kMenu) + "DeleteSavegameMenu"));
  EXPECT_FALSE(shown(w, std::string(kMenu) + "SavegameMenu"));
  menu.SavegameMenu_DeleteNo();
  EXPECT_TRUE(shown(w, slots + "GameBlock_2_Load")) << "declining keeps the save";
  EXPECT_FALSE(shown(w, std::string(kMenu) + "DeleteSavegameMenu"));
  menu.SavegameMenu_DeleteBlock_2();
  menu.SavegameMenu_DeleteYes();
  EXPECT_TRUE(shown(w, slots + "GameBlock_2_New"));
  EXPECT_FALSE(slotUsed(2));
  EXPECT_FALSE(shown(w, std::string(kMenu) + "DeleteSavegameMenu"));

  menu.MainMenu_ExitGame();
  EXPECT_TRUE(App::quitRequested());
}

// A new game from the headset menu carries no ammunition over; a saved slot continues its level.
TEST(VRMenusScene, HeadsetSlotsStartANewGameEmptyHandedOrContinueTheSave) {
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved slot" : "new game");
    TestWorld w;
    openHeadsetMenu(w);
    if (saved) {
      saveSlot(1, "Level_1", 1);
      openHeadsetMenu(w);
    }
    Settings& settings = *w->findComponent<Settings>();
    settings._Ammunition = 5;
    press(w, Key::Return);
    look(w, kAtSlotOne);
    w.frames(1);
    press(w, Key::Return);
    EXPECT_EQ(settings._SavegameSlot, 1);
    EXPECT_EQ(settings.loadNextStage, saved);
    EXPECT_EQ(settings._Ammunition, saved ? 5 : 0);
    waitForScene(w, "Level_1");
    EXPECT_TRUE(settings.OculusVR);
  }
}

struct HeadsetLevel {
  VRPauseMenu* menu;
  Interactions* interactions;
};

// From the headset menu into a new game, once the level's eyes have opened.
HeadsetLevel startHeadsetGame(TestWorld& w) {
  openHeadsetMenu(w);
  press(w, Key::Return);
  look(w, kAtSlotOne);
  w.frames(1);
  press(w, Key::Return);
  look(w, kAtMiddle);
  waitForScene(w, "Level_1");
  w.frames(3);
  return {w->findComponent<VRPauseMenu>(), w->findComponent<Interactions>()};
}

TEST(VRMenusScene, BackPausesTheHeadsetGameAtRealTimePaceAndResumesIt) {
  TestWorld w;
  HeadsetLevel l = startHeadsetGame(w);
  ASSERT_TRUE(l.menu && l.interactions);
  EXPECT_FALSE(shown(w, "VRMenu/PauseButton")) << "the headset pauses with Back";
  EXPECT_EQ(l.menu->object()->parent(), nullptr) << "the menu stands in the world";
  press(w, Key::Escape);
  EXPECT_FALSE(l.menu->_Active) << "Back does nothing while the view still fades in";
  w.frames(90);
  look(w, {0, 40, 0});
  w.frames(1);
  const float reticleSpeed = l.interactions->_ReticleSprite->speed;
  l.interactions->_Watching = true;
  press(w, Key::Escape);
  EXPECT_FALSE(l.menu->_Active) << "Back does nothing while an object is examined";
  l.interactions->_Watching = false;
  press(w, Key::Escape);
  ASSERT_TRUE(l.menu->_Active);
  EXPECT_FLOAT_EQ(Time::timeScale(), VRPauseMenu::kPausedTimeScale);
  EXPECT_FLOAT_EQ(l.interactions->speed, Interactions::kVRPauseSpeedFactor);
  EXPECT_FLOAT_EQ(l.interactions->_ReticleSprite->speed, reticleSpeed * Interactions::kVRPauseSpeedFactor);
  EXPECT_TRUE(shown(w, "VRMenu/VRPauseMenu/PauseMenu"));
  const float camYaw = w->findWithTag("MainCamera")->eulerAngles().y;
  EXPECT_NEAR(mathf::deltaAngle(w->find("VRMenu")->eulerAngles().y, camYaw), 0, 0.5f) << "opened facing the view";
  look(w, {0, 100, 0});
  w.frames(5);
  EXPECT_NEAR(mathf::deltaAngle(w->find("VRMenu")->eulerAngles().y, camYaw), 0, 0.5f) << "and stays put while open";
  press(w, Key::Escape);
  EXPECT_FALSE(l.menu->_Active);
  EXPECT_FALSE(shown(w, "VRMenu/VRPauseMenu"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(l.interactions->speed, 1);
  EXPECT_FLOAT_EQ(l.interactions->_ReticleSprite->speed, reticleSpeed);
  l.menu->PauseMenu_Continue();
  EXPECT_FLOAT_EQ(l.interactions->speed, 1) << "a second close does not unbalance the pace";
}

// Each press of the panel's switch turns it over, rewrites its text and stores the record, and
// the lights follow at once.
void expectReduceFlashingSwitch(TestWorld& w, const std::string& panel) {
  const std::string row = panel + "/ReduceFlashingPanel/";
  EXPECT_EQ(textOf(w, row + "ReduceFlashingText"), "off");
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "turned on" : "turned off");
    findAnywhere(w, row + "Toggle")->getComponent<Button>()->click();
    EXPECT_EQ(textOf(w, row + "ReduceFlashingText"), on ? "on" : "off");
    EXPECT_EQ(Settings::ReduceFlashing(), on);
    const auto stored = gameSaveStore().load<SaveTypeSettings>("Settings");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->_ReduceFlashing, on);
  }
}

TEST(VRMenusScene, ReduceFlashingSwitchesInTheHeadsetMenuAndThePauseMenu) {
  TestWorld w;
  openHeadsetMenu(w);
  w->findComponent<OculusMainMenu>()->MainMenu_Settings();
  expectReduceFlashingSwitch(w, std::string(kMenu) + "SettingsMenu");
  HeadsetLevel l = startHeadsetGame(w);
  w.frames(90);
  press(w, Key::Escape);
  ASSERT_TRUE(l.menu->_Active);
  l.menu->PauseMenu_Settings();
  expectReduceFlashingSwitch(w, "VRMenu/VRPauseMenu/SettingsMenu");
}

TEST(VRMenusScene, LeavingTheHeadsetGameReturnsToTheHeadsetMenu) {
  TestWorld w;
  HeadsetLevel l = startHeadsetGame(w);
  w.frames(90);
  press(w, Key::Escape);
  ASSERT_TRUE(l.menu->_Active);
  l.menu->PauseMenu_Settings();
  l.menu->SettingsMenu_GraphicsRight();
  EXPECT_EQ(textOf(w, "VRMenu/VRPauseMenu/SettingsMenu/GraphicsPanel/GraphicsText"), "high");
  l.menu->SettingsMenu_Back();
  EXPECT_TRUE(shown(w, "VRMenu/VRPauseMenu/PauseMenu"));
  l.menu->PauseMenu_ExitGame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(l.interactions->speed, 1);
  waitForScene(w, "Oculus_MainMenu");
  EXPECT_FALSE(App::quitRequested());
}

// Phone VR with head gaze: resting the gaze on the pause button at the feet opens the menu (and
// does not walk the player, who stands still looking that steeply down); resting
// on "Continue" closes it after the same 1.3 s of real time, though game time nearly stands
// still; the closed menu follows the view's heading only while looking level or down to 82
// degrees; exit ends the application.
TEST(VRMenusScene, PhoneVRPausesByGazeAndExitQuits) {
  TestWorld w;
  auto settingsObject = std::make_unique<SceneObject>("Settings");
  settingsObject->setTag("Settings");
  Settings& settings = *settingsObject->addComponent<Settings>();
  settings.useVR = true;
  w->addTree(std::move(settingsObject));
  w->loadSceneNow("Level_1");
  w.frames(90);
  VRPauseMenu& menu = *w->findComponent<VRPauseMenu>();
  SceneObject& menuObject = *menu.object();
  look(w, {30, 50, 0});
  w.frames(2);
  EXPECT_NEAR(mathf::deltaAngle(menuObject.eulerAngles().y, w->findWithTag("MainCamera")->eulerAngles().y), 0, 0.5f);
  const float heading = menuObject.eulerAngles().y;
  for (const Vector3 away : {Vector3{-10, 120, 0}, Vector3{85, 120, 0}}) {
    look(w, away);
    w.frames(2);
    EXPECT_NEAR(mathf::deltaAngle(menuObject.eulerAngles().y, heading), 0, 0.01f) << away.x;
  }
  look(w, {76, 0, 0});
  w.frames(85);
  ASSERT_TRUE(menu._Active) << "the gaze on the pause button opened the menu";
  EXPECT_FALSE(w->findComponent<VRMovement>()->moveForward);
  EXPECT_FLOAT_EQ(Time::timeScale(), VRPauseMenu::kPausedTimeScale);
  look(w, {-5, 0, 0});  // the gaze on "Continue", the top button of the panel
  w.frames(70);
  EXPECT_TRUE(menu._Active);
  w.frames(15);
  EXPECT_FALSE(menu._Active) << "the auto-click kept its real-time pace";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  menu.LoadPauseMenu();
  menu.PauseMenu_ExitGame();
  EXPECT_TRUE(App::quitRequested());
  EXPECT_EQ(w->sceneName(), "Level_1");
}

}  // namespace
}  // namespace gloam::test
