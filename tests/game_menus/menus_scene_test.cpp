// The main menu and the in-game menu on the project's own scenes: slots, new game and continue,
// deletion, settings arrows, pausing, retry and restart, the end menu, Escape, the interstitial
// rule, the consent answer and the reduce-flashing switch.
#include <chrono>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "support/calendar.h"

#include "game/core/EscapeRoute.h"
#include "game/core/GameSaveStore.h"
#include "game/core/SaveTypeSettings.h"
#include "game/core/Settings.h"
#include "game/enemies/Ghost.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TouchMenu.h"
#include "game/menus/VRPauseMenu.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "game/story/SaveSlots.h"
#include "game/story/Stages.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/app.h"
#include "runtime/input/input_system.h"
#include "runtime/services/placeholder_advertising.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/widget.h"
#include "runtime/xr/xr.h"
#include "support/story_scenes.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Drives the real scenes through their buttons and compares panels, stored records and the clock.
// The helpers are static and take the world, so a test can build several worlds in turn. Paths
// come in two forms: press looks up the full path from the root object, textOf wants the path
// below the root, and shown accepts both.
class MenusTest : public testing::Test {
 protected:
  // Saves stamp their date and time from this clock, so the slot labels can be compared exactly: 9
  // May 2024, 21:07 must read "9.5.2024" and "09:07", a twelve-hour time.
  void SetUp() override { setSaveClock([] { return calendarTime(2024, 5, 9, 21, 7); }); }
  // The clock is set outside the fixture object, so it has to be cleared here or the fixed time
  // would carry over into later tests of the same run.
  void TearDown() override { setSaveClock({}); }

  // Presses a button of the scene by its path, as a pointer would.
  static void press(TestWorld& w, const std::string& path) {
    SceneObject* o = w->find(path);
    ASSERT_TRUE(o) << path;
    // A fatal assertion leaves this helper but not the test that called it, so the test goes on
    // after a missing button with the failure recorded. Whether the button is visible is not
    // checked here; tests that care ask shown first.
    ASSERT_TRUE(o->getComponent<Button>()) << path;
    o->getComponent<Button>()->click();
  }
  // Tries the path as given, then below each root until one has it. A path that leads nowhere
  // counts as not shown, and an object counts as shown only if it is active in the scene, not
  // merely switched on itself.
  static bool shown(TestWorld& w, const std::string& path) {
    SceneObject* o = w->find(path);
    if (!o) {
      for (const auto& r : w->roots())
        if ((o = r->findChild(path))) break;
    }
    return o && o->activeInScene();
  }
  static std::string textOf(TestWorld& w, const std::string& path) {
    SceneObject* o = nullptr;
    for (const auto& r : w->roots())
      if ((o = r->findChild(path))) break;
    return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "<none>";
  }
  // Waits in real time, because a paused level runs at a time scale of 0.00001 and a wait in game
  // time would hardly move. The 1e-9 slack keeps rounding in the summed frame times from costing
  // one more frame.
  static void runFor(TestWorld& w, double seconds) {
    const double end = w->clock().realTime + seconds;
    while (w->clock().realTime + 1e-9 < end) w.frames(1);
  }
  // Each press of the panel's switch turns it over, rewrites its text and stores the record, and
  // the lights follow at once.
  static void expectFlashingSwitch(TestWorld& w, const std::string& panel, const std::string& textPath) {
    // The switch has to start at off. The loop turns it on and then off again, so it is left as it
    // was found and the same check can run on a second panel in the same world.
    EXPECT_EQ(textOf(w, textPath), "off");
    for (const bool on : {true, false}) {
      SCOPED_TRACE(on ? "turned on" : "turned off");
      w->find(panel + "/ReduceFlashingPanel/Toggle")->getComponent<Button>()->click();
      EXPECT_EQ(textOf(w, textPath), on ? "on" : "off");
      EXPECT_EQ(Settings::ReduceFlashing(), on);
      // Reading the record back from the store, with no Back press in between, shows that the
      // switch itself saves.
      const auto stored = gameSaveStore().load<SaveTypeSettings>("Settings");
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->_ReduceFlashing, on);
    }
  }
  // The Escape key pressed for a frame and let go, as the player gives it.
  static void pressEscape(TestWorld& w) {
    // The key is down for one whole frame and up for the next, so two calls in a row are seen as
    // two separate presses rather than one long one.
    w->system<InputSystem>()->reportKey(Key::Escape, true);
    w.frames(1);
    w->system<InputSystem>()->reportKey(Key::Escape, false);
    w.frames(1);
  }
  // The settings object once it has read what is stored: the save store's key is derived on a
  // worker while the menu draws, and what waits for the stored values goes on a frame later.
  static Settings& settingsOnceRead(TestWorld& w) {
    Settings& settings = *w->findComponent<Settings>();
    // The limit is wall-clock time because the key is derived on a real worker thread, while
    // simulated frames may run much faster. After 20 seconds the loop gives up, and the caller's
    // expectations fail instead of the test hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!settings.storedSettingsRead() && std::chrono::steady_clock::now() < giveUp) w.frames(1);
    w.frames(1);
    return settings;
  }
  // The main menu with the consent question answered.
  static void openMainMenu(TestWorld& w) {
    w->loadSceneNow("MainMenu");
    w.frames(1);
    // Declines only if the question is up, so the helper also serves worlds where it does not
    // appear. The first path omits the root's name and relies on the search below the roots in
    // shown.
    if (shown(w, "Canvas/Decline")) press(w, "Settings/Canvas/Decline");
  }
};

// A settings record of a build that knew only the two levels.
struct OldSettings {
  // The names given to the visitor are those of the current record's members, which is how the two
  // values find their place on loading. The consent and flashing entries are simply absent.
  int _Difficulty = 3;
  int _Graphics = 1;
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
  }
};

// Full path for press and shown; textOf needs the same path without "MainMenu/". Each slot N has
// two objects under it, GameBlock_N_New and GameBlock_N_Load, and the tests expect the one that
// fits the slot's state to be shown.
const char* kBlocks = "MainMenu/Canvas/SavegameMenu/Buttons/";

TEST_F(MenusTest, NewGameInSlotTwoThenContinueItFromTheMenu) {
  TestWorld w;
  openMainMenu(w);
  press(w, "MainMenu/Canvas/StartMenu/Play");
  for (int n : {1, 2, 3}) {
    EXPECT_TRUE(shown(w, std::string(kBlocks) + "GameBlock_" + std::to_string(n) + "_New"));
    EXPECT_FALSE(shown(w, std::string(kBlocks) + "GameBlock_" + std::to_string(n) + "_Load"));
  }
  press(w, std::string(kBlocks) + "GameBlock_2_New");  // MainMenuVR: on to the select panel
  press(w, "MainMenu/Canvas/SelectMenu/Standard");
  // This reference is used again after the trip to Level_1 and back, which works because the
  // settings object survives scene changes. Menu and level components do not, so they are looked
  // up again after each load.
  Settings& settings = *w->findComponent<Settings>();
  EXPECT_EQ(settings._SavegameSlot, 2);
  // A new game begins one below the first stage: starting the level raises 0 to 1, which the
  // Management check further down sees.
  EXPECT_EQ(settings.actStage, 0);
  EXPECT_FALSE(settings.loadNextStage);
  EXPECT_TRUE(shown(w, "MainMenu/Canvas/Loading"));
  // The load starts a little after the choice, so the scene name is polled. The bound of 60 frames
  // turns a load that never comes into a failed assertion instead of an endless loop.
  for (int i = 0; i < 60 && w->sceneName() != "Level_1"; ++i) w.frames(1);
  ASSERT_EQ(w->sceneName(), "Level_1");
  w.frames(1);
  EXPECT_EQ(w->findComponent<Management>()->Stage, 1);
  ASSERT_TRUE(slotGame(2));
  EXPECT_EQ(slotGame(2)->_Date, "9.5.2024");
  EXPECT_EQ(slotGame(2)->_Time, "09:07");

  // Out through the in-game menu: Escape pauses, then leads to the main menu.
  w.frames(30);
  // True means that something took the key, here the running level, which pauses. On the main
  // menu's start panel the same call returns false, and Escape then leaves the game.
  ASSERT_TRUE(offerEscape());
  EXPECT_FLOAT_EQ(Time::timeScale(), TouchMenu::kPausedTimeScale);
  w->findComponent<TouchMenu>()->ExitGame();
  w.frames(1);
  ASSERT_EQ(w->sceneName(), "MainMenu");
  w.frames(1);
  press(w, "MainMenu/Canvas/StartMenu/Play");
  EXPECT_TRUE(shown(w, std::string(kBlocks) + "GameBlock_2_Load"));
  EXPECT_EQ(textOf(w, "Canvas/SavegameMenu/Buttons/GameBlock_2_Load/GameDateTxt"), "9.5.2024");
  EXPECT_EQ(textOf(w, "Canvas/SavegameMenu/Buttons/GameBlock_2_Load/GameTimeTxt"), "09:07");
  EXPECT_TRUE(shown(w, std::string(kBlocks) + "GameBlock_1_New"));

  // Continue: the saved scene and stage come back.
  settings.actStage = 7;
  // The stage was just set to 7, which does not belong to this slot. Ending at stage 1 therefore
  // shows that the value came from the saved record and not from what the settings object happened
  // to hold.
  press(w, std::string(kBlocks) + "GameBlock_2_Load/Open");
  EXPECT_TRUE(settings.loadNextStage);
  press(w, "MainMenu/Canvas/SelectMenu/Standard");
  for (int i = 0; i < 60 && w->sceneName() != "Level_1"; ++i) w.frames(1);
  w.frames(1);
  EXPECT_TRUE(w.log.contains("Loaded!"));
  EXPECT_EQ(w->findComponent<Management>()->Stage, 1);
}

TEST_F(MenusTest, DeletingASlotAsksFirstAndDamagedOrForeignSlotsShowAsEmpty) {
  TestWorld w;
  SaveStore& store = gameSaveStore();
  // Three kinds of slot: slot 1 is sound, slot 2 is readable but names a level that does not
  // exist, and slot 3 is saved properly and then has its file overwritten with bytes that are no
  // record.
  ASSERT_TRUE(store.save(slotKey(1, "/SaveGame"), SaveTypeGame{"1.2.2023", "04:05", "Level_3", 7}));
  ASSERT_TRUE(store.save(slotKey(2, "/SaveGame"), SaveTypeGame{"1.2.2023", "04:05", "Level_9", 7}));
  ASSERT_TRUE(store.save(slotKey(3, "/SaveGame"), SaveTypeGame{"1.2.2023", "04:05", "Level_2", 3}));
  std::ofstream(store.fileFor(slotKey(3, "/SaveGame")), std::ios::binary | std::ios::trunc) << "foreign bytes";
  openMainMenu(w);
  press(w, "MainMenu/Canvas/StartMenu/Play");
  EXPECT_TRUE(shown(w, std::string(kBlocks) + "GameBlock_1_Load"));
  EXPECT_TRUE(shown(w, std::string(kBlocks) + "GameBlock_3_New")) << "the damaged slot shows as empty";
  EXPECT_FALSE(store.exists(slotKey(3, "/SaveGame"))) << "and its file was moved aside";

  // A slot whose level does not exist cannot be continued; nothing is lost.
  press(w, std::string(kBlocks) + "GameBlock_2_Load/Open");
  // Unlike the damaged slot, this one still offers Load, since its record can be read. The missing
  // level is noticed when it is opened, and the record is kept.
  EXPECT_TRUE(shown(w, "MainMenu/Canvas/SavegameMenu/SlotError"));
  EXPECT_EQ(w->sceneName(), "MainMenu");
  EXPECT_TRUE(store.exists(slotKey(2, "/SaveGame")));
  press(w, "MainMenu/Canvas/SavegameMenu/SlotError/Back");

  // Delete only opens the question. After No the record must still exist, and the second Delete
  // has to ask again before Yes removes it and the block turns back to New.
  press(w, std::string(kBlocks) + "GameBlock_1_Load/Delete");
  EXPECT_TRUE(shown(w, "MainMenu/Canvas/SavegameMenu/ConfirmDelete"));
  press(w, "MainMenu/Canvas/SavegameMenu/ConfirmDelete/No");
  EXPECT_TRUE(store.exists(slotKey(1, "/SaveGame")));
  press(w, std::string(kBlocks) + "GameBlock_1_Load/Delete");
  press(w, "MainMenu/Canvas/SavegameMenu/ConfirmDelete/Yes");
  EXPECT_FALSE(store.exists(slotKey(1, "/SaveGame")));
  EXPECT_TRUE(shown(w, std::string(kBlocks) + "GameBlock_1_New"));
  EXPECT_FALSE(shown(w, "MainMenu/Canvas/SavegameMenu/ConfirmDelete"));
}

// Between the choice of a mode and the start of the load every panel is hidden; Escape there must
// neither quit nor undo the choice, whether the load waits 0.1 s or also for an interstitial.
TEST_F(MenusTest, EscapeJustAfterChoosingAModeLetsTheLevelLoad) {
  // The buttons are paths below MainMenu/Canvas, pressed in order. escapeAfter is in real seconds
  // and must fall inside the wait before the load: 0.05 lies within the plain 0.1 s, while 0.3
  // lies beyond it and so needs the longer wait for the interstitial.
  struct Case {
    const char* name;
    std::vector<std::string> buttons;
    double escapeAfter;
  };
  const Case cases[] = {{"standard", {"SelectMenu/Standard"}, 0.05},
                        {"VR, during the interstitial's wait", {"SelectMenu/VR", "VRMenu/NoInput"}, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    openMainMenu(w);
    press(w, "MainMenu/Canvas/StartMenu/Play");
    press(w, std::string(kBlocks) + "GameBlock_1_New");
    for (const std::string& button : c.buttons) press(w, "MainMenu/Canvas/" + button);
    const MainMenu& menu = *w->findComponent<MainMenu>();
    runFor(w, c.escapeAfter);
    // Guards the case itself: if loading had already begun, the Escape below would test a
    // different moment and prove nothing about the hidden panels.
    ASSERT_FALSE(menu.loading()) << "the load has not begun yet";
    pressEscape(w);
    EXPECT_FALSE(w->app().quitRequested);
    for (int i = 0; i < 90 && w->sceneName() != "Level_1"; ++i) w.frames(1);
    EXPECT_EQ(w->sceneName(), "Level_1");
    EXPECT_FALSE(w->app().quitRequested);
  }
}

// A slot saved in a level made as a glTF file (scenes/NAME.gltf) is continued like any other.
TEST_F(MenusTest, ASlotOfAGltfLevelIsContinued) {
  TestWorld w;
  // The check that refuses a slot naming Level_9 has to accept this name, although the level comes
  // from another kind of scene file.
  ASSERT_TRUE(gameSaveStore().save(slotKey(1, "/SaveGame"), SaveTypeGame{"1.2.2023", "04:05", "GltfRoom", 3}));
  openMainMenu(w);
  press(w, "MainMenu/Canvas/StartMenu/Play");
  press(w, std::string(kBlocks) + "GameBlock_1_Load/Open");
  EXPECT_FALSE(shown(w, "MainMenu/Canvas/SavegameMenu/SlotError"));
  press(w, "MainMenu/Canvas/SelectMenu/Standard");
  for (int i = 0; i < 60 && w->sceneName() != "GltfRoom"; ++i) w.frames(1);
  EXPECT_EQ(w->sceneName(), "GltfRoom");
}

TEST_F(MenusTest, TheGamepadPanelStartsAVrGamepadGameBehindAMovingProgressBar) {
  TestWorld w;
  openMainMenu(w);
  press(w, "MainMenu/Canvas/StartMenu/Play");
  press(w, std::string(kBlocks) + "GameBlock_1_New");
  press(w, "MainMenu/Canvas/SelectMenu/VR");
  EXPECT_TRUE(shown(w, "MainMenu/Canvas/VRMenu")) << "a desktop counts as having a gyroscope";
  press(w, "MainMenu/Canvas/VRMenu/Gamepad");
  ASSERT_TRUE(shown(w, "MainMenu/Canvas/VRGamepad/Setup"));
  // The set-up finishes by calling the menu by its registered name, whichever variant it is.
  ASSERT_TRUE(invokeMethod(*w->find("MainMenu"), "MainMenu", "GamepadMenu_Done", EventArg{}));
  const Settings& settings = *w->findComponent<Settings>();
  EXPECT_TRUE(settings.useVR);
  EXPECT_TRUE(settings.useController);
  EXPECT_FALSE(settings.useVRTouch);
  // The bar as each frame draws it: the scene is replaced at the end of the frame that drew it last.
  struct BarProbe : System {
    // The probe lives on in the world after the menu scene is replaced, so it holds a Ref and
    // tests it before each reading. Once the bar is gone, nothing more is recorded.
    Ref<Widget> fill;
    std::vector<float> drawn;
    void render() override {
      if (fill) drawn.push_back(fill->size.x);
    }
  };
  BarProbe& probe = w->addSystem<BarProbe>();
  probe.fill = w->find("MainMenu/Canvas/Loading/Bar/Fill")->getComponent<Widget>();
  for (int i = 0; i < 60 && w->sceneName() != "Level_1"; ++i) w.frames(1);
  // At least two readings are needed, otherwise front and back would be the same frame and could
  // not show movement from zero to something above it.
  ASSERT_GE(probe.drawn.size(), 2u);
  EXPECT_EQ(probe.drawn.front(), 0);
  EXPECT_GT(probe.drawn.back(), 0) << "the bar moved while the level loaded";
  EXPECT_EQ(w->sceneName(), "Level_1");
}

TEST_F(MenusTest, EnteringTheMainMenuSwitchesVrOffAndFadesTheSoundIn) {
  TestWorld w;
  // VR is switched on first, as if the player came out of a VR level, so that the empty device
  // name below is a change made by the menu.
  XR::loadDevice("cardboard");
  XR::setEnabled(true);
  w.frames(1);
  w->loadSceneNow("MainMenu");
  w.frames(1);
  // The fade starts from silence on the first frame. The device is checked a frame later. After a
  // further 0.5 s of a 1 s fade the volume should be near 0.5, and the tolerance of 0.05 allows
  // for the few frames around it.
  EXPECT_EQ(AudioListener::volume(), 0);
  w.frames(1);
  EXPECT_EQ(XR::loadedDeviceName(), "");
  EXPECT_FALSE(XR::enabled());
  EXPECT_TRUE(w.log.contains("Loaded "));
  runFor(w, 0.5);
  EXPECT_NEAR(AudioListener::volume(), 0.5f, 0.05f) << "a fade over 1 s";
  EXPECT_EQ(App::targetFrameRate(), 60);
}

TEST_F(MenusTest, TheMakersPagesOpenThroughTheAllowList) {
  TestWorld w;
  openMainMenu(w);
  const AudioSource& clicks = *w->find("MainMenu/FXSource")->getComponent<AudioSource>();
  // Checked before the first press, so that the sound heard afterwards must come from that button.
  EXPECT_FALSE(clicks.isPlaying());
  press(w, "MainMenu/Canvas/StartMenu/Twitter");
  EXPECT_TRUE(clicks.isPlaying()) << "every button clicks";
  press(w, "MainMenu/Canvas/StartMenu/Facebook");
  press(w, "MainMenu/Canvas/StartMenu/Maker");
  const MainMenu& menu = *w->findComponent<MainMenu>();
  // The list is compared in the order of the presses; the Maker button is the one that opens
  // webUrl.
  EXPECT_EQ(w->app().openedUrls, (std::vector<std::string>{menu.twitterUrl, menu.facebookUrl, menu.webUrl}));
  EXPECT_FALSE(w.log.contains("Refused to open an address that is not on the project's list"));
}

TEST_F(MenusTest, SettingsArrowsStopAtTheEndsAndLeavingStoresBoth) {
  TestWorld w;
  openMainMenu(w);
  press(w, "MainMenu/Canvas/StartMenu/Settings");
  const std::string row = "MainMenu/Canvas/SettingsMenu/Buttons/";
  // With levels from 1 to 3, two presses reach the end from anywhere and the third pushes against
  // it. Difficulty going left from 2 gives 1, 1, 1 and must not wrap round to 3.
  for (int i = 0; i < 3; ++i) press(w, row + "GraphicsPanel/Right");
  for (int i = 0; i < 3; ++i) press(w, row + "DifficultyPanel/Left");
  EXPECT_EQ(textOf(w, "Canvas/SettingsMenu/Buttons/GraphicsPanel/GraphicsText"), "high");
  EXPECT_EQ(textOf(w, "Canvas/SettingsMenu/Buttons/DifficultyPanel/DifficultyText"), "easy");
  press(w, "MainMenu/Canvas/SettingsMenu/Back");
  const auto stored = gameSaveStore().load<SaveTypeSettings>("Settings");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->_Graphics, 3);
  EXPECT_EQ(stored->_Difficulty, 1);
  EXPECT_TRUE(shown(w, "MainMenu/Canvas/StartMenu"));
  EXPECT_FALSE(offerEscape()) << "Escape on the start panel leaves the game";
}

TEST_F(MenusTest, TheInterstitialRuleShowsTwoThenOneIn180Seconds) {
  TestWorld w;
  openMainMenu(w);
  PlaceholderAdvertising& ads = *w->findComponent<PlaceholderAdvertising>();
  const float before = Time::timeScale();
  // Three requests at the same moment: the first two are shown and the third is refused, so the
  // count stops at 2.
  for (int i = 0; i < 3; ++i) ads.showInterstitial();
  EXPECT_EQ(ads.shown(), 2);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(Time::timeScale(), before) << "the advertisement leaves the time scale alone";
  runFor(w, 6);
  EXPECT_FALSE(ads.showing()) << "closes by itself";
  // About 176 s have passed since the first two (6 + 170), so the next request is refused. After 5
  // more, at about 181 s, one goes through, and the request right behind it is refused again,
  // leaving 3.
  runFor(w, 170);
  ads.showInterstitial();
  EXPECT_EQ(ads.shown(), 2);
  runFor(w, 5);
  ads.showInterstitial();
  ads.showInterstitial();
  EXPECT_EQ(ads.shown(), 3);
}

TEST_F(MenusTest, TheConsentAnswerIsKeptAndAnOlderRecordLoadsWithoutIt) {
  {
    TestWorld w;
    ASSERT_TRUE(gameSaveStore().save("Settings", OldSettings{}));
    w->loadSceneNow("MainMenu");
    Settings& settings = settingsOnceRead(w);
    EXPECT_EQ(settings.difficulty, 3);
    EXPECT_EQ(settings.graphics, 1);
    // The old record has no such entry, so the answer stays at its default of not asked, while the
    // two values it does have are taken over.
    EXPECT_FALSE(settings.adConsentAsked);
    EXPECT_TRUE(shown(w, "Settings/Canvas")) << "asked at the first main menu";
    press(w, "Settings/Canvas/Agree");
    EXPECT_FALSE(shown(w, "Settings/Canvas"));

    // The next run: a new settings object reads the answer and does not ask again.
    w->destroy(settings.object());
    w.frames(1);
    Settings::_SettingsInstance = nullptr;
    w->loadSceneNow("MainMenu");
    Settings& next = settingsOnceRead(w);
    EXPECT_TRUE(next.adConsentAsked);
    EXPECT_TRUE(next.personalisedAds);
    EXPECT_FALSE(shown(w, "Settings/Canvas"));
    // Storing the consent answer rewrote the old record, and the difficulty in it must have come
    // through that rewrite.
    EXPECT_EQ(next.difficulty, 3);
  }
}

// A returning player's stored settings (the hard level, the low graphics, the consent asked) are
// read while the main menu already draws, once the key is derived; but whatever comes first after
// the menu's first frame sees them: the settings panel shows them, a save keeps them, the level
// started plays with them, and the consent question is never put.
TEST_F(MenusTest, StoredSettingsAreReadBeforeTheyAreShownSavedOrPlayed) {
  // act does the first thing that needs the stored values, and expect checks that it saw them.
  // Each case gets a world of its own.
  struct Case {
    const char* what;
    std::function<void(TestWorld&)> act;
    std::function<void(TestWorld&, Settings&)> expect;
  };
  const Case cases[] = {
      {"the settings panel opened", [](TestWorld& w) { press(w, "MainMenu/Canvas/StartMenu/Settings"); },
       [](TestWorld& w, Settings&) {
         EXPECT_EQ(textOf(w, "Canvas/SettingsMenu/Buttons/DifficultyPanel/DifficultyText"), "hard");
         EXPECT_EQ(textOf(w, "Canvas/SettingsMenu/Buttons/GraphicsPanel/GraphicsText"), "low");
       }},
      {"the settings saved (the game paused)", [](TestWorld&) { Settings::_SettingsInstance->SaveSettings(); },
       [](TestWorld&, Settings&) {
         // A save made before the stored values were read would write the defaults over them.
         // Finding 3 and 1 here shows that the read came first.
         const auto stored = gameSaveStore().load<SaveTypeSettings>("Settings");
         ASSERT_TRUE(stored);
         EXPECT_EQ(stored->_Difficulty, 3);
         EXPECT_EQ(stored->_Graphics, 1);
       }},
      {"a new game started", [](TestWorld& w) {
         press(w, "MainMenu/Canvas/StartMenu/Play");
         press(w, std::string(kBlocks) + "GameBlock_1_New");
         press(w, "MainMenu/Canvas/SelectMenu/Standard");
         for (int i = 0; i < 60 && w->sceneName() != "Level_1"; ++i) w.frames(1);
         w.frames(1);
       },
       [](TestWorld& w, Settings& settings) {
         EXPECT_EQ(w->sceneName(), "Level_1");
         EXPECT_EQ(settings.difficulty, 3) << "the level plays at the stored level";
       }},
  };
  for (const Case& c : cases) {
    TestWorld w;
    SaveTypeSettings stored;
    stored._Difficulty = 3;
    stored._Graphics = 1;
    stored._AdConsentAsked = true;
    ASSERT_TRUE(gameSaveStore().save("Settings", stored));
    Settings::_SettingsInstance = nullptr;
    w->loadSceneNow("MainMenu");
    // One frame on purpose, not settingsOnceRead: the point is to act while the stored values may
    // still be unread.
    w.frames(1);
    EXPECT_FALSE(shown(w, "Settings/Canvas")) << c.what << ": the consent question waits for the stored answer";
    c.act(w);
    c.expect(w, *Settings::_SettingsInstance);
    EXPECT_FALSE(shown(w, "Settings/Canvas")) << c.what;
    // The static pointer outlives this pass's world, so it is cleared before the world goes and
    // cannot point at a destroyed object.
    Settings::_SettingsInstance = nullptr;
  }
}

// A level started from a settings object in the touchscreen mode.
void touchLevel(TestWorld& w, int actStage) {
  // The main menu comes first because it brings the settings object, which then travels into the
  // level. The level's start raises the stage by one, so callers pass one less than they want: 0
  // plays stage 1 and 20 plays stage 21.
  w->loadSceneNow("MainMenu");
  w.frames(1);
  Settings& settings = *w->findComponent<Settings>();
  settings.actStage = actStage;
  w->loadSceneNow("Level_1");
  w.frames(2);
}

TEST_F(MenusTest, ReduceFlashingSwitchesInTheMainAndTheInGameSettings) {
  TestWorld w;
  openMainMenu(w);
  press(w, "MainMenu/Canvas/StartMenu/Settings");
  expectFlashingSwitch(w, "MainMenu/Canvas/SettingsMenu/Buttons",
                             "Canvas/SettingsMenu/Buttons/ReduceFlashingPanel/ReduceFlashingText");
  // The settings object is carried over into the level, so this second check relies on the first
  // one having left the switch at off.
  touchLevel(w, 0);
  press(w, "Player/Interface/PauseButton");
  press(w, "Player/TouchMenu/Canvas/PauseMenu/Settings");
  expectFlashingSwitch(w, "Player/TouchMenu/Canvas/SettingsMenu/Buttons",
                             "TouchMenu/Canvas/SettingsMenu/Buttons/ReduceFlashingPanel/ReduceFlashingText");
}

TEST_F(MenusTest, PauseSettingsAndTheWayBack) {
  TestWorld w;
  touchLevel(w, 0);
  TouchMenu& menu = *w->findComponent<TouchMenu>();
  EXPECT_TRUE(menu._PauseButton->activeInScene());
  press(w, "Player/Interface/PauseButton");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
  EXPECT_TRUE(menu._PauseMenu->activeInScene());
  EXPECT_FALSE(menu._TouchControls->activeSelf());
  press(w, "Player/TouchMenu/Canvas/PauseMenu/Settings");
  EXPECT_FALSE(menu._PauseMenu->activeSelf());
  // Four presses are more than the levels there are, so this ends at "low" from whatever level was
  // set.
  for (int i = 0; i < 4; ++i) press(w, "Player/TouchMenu/Canvas/SettingsMenu/Buttons/GraphicsPanel/Left");
  EXPECT_EQ(menu._ActualTexts.graphics->text, "low");
  press(w, "Player/TouchMenu/Canvas/SettingsMenu/Back");
  EXPECT_TRUE(menu._LoadingMenu->activeSelf());
  // The two waits bracket the 0.7 s: at 0.6 s the loading panel is still up, and at 0.9 s the
  // pause menu is back, with the game still paused.
  runFor(w, 0.6);
  EXPECT_TRUE(menu._LoadingMenu->activeSelf()) << "about 0.7 s of real time behind the loading panel";
  runFor(w, 0.3);
  EXPECT_FALSE(menu._LoadingMenu->activeSelf());
  EXPECT_TRUE(menu._PauseMenu->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
  press(w, "Player/TouchMenu/Canvas/PauseMenu/Continue");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(menu._TouchControls->activeSelf());
}

// The consent dialogue opened from the pause menu closes on Escape, as over the main menu; the
// next Escape goes on from the pause menu as before.
TEST_F(MenusTest, EscapeClosesTheConsentDialogueOverThePauseMenu) {
  TestWorld w;
  touchLevel(w, 0);
  TouchMenu& menu = *w->findComponent<TouchMenu>();
  press(w, "Player/Interface/PauseButton");
  press(w, "Player/TouchMenu/Canvas/PauseMenu/Advertising");
  ASSERT_TRUE(shown(w, "Settings/Canvas"));
  pressEscape(w);
  // Fatal because menu belongs to this level: had the scene been replaced, the checks below would
  // use a destroyed object.
  ASSERT_EQ(w->sceneName(), "Level_1") << "Escape left the level";
  EXPECT_FALSE(shown(w, "Settings/Canvas"));
  EXPECT_TRUE(menu._PauseMenu->activeInScene()) << "the pause menu stays";
  EXPECT_FLOAT_EQ(Time::timeScale(), TouchMenu::kPausedTimeScale);
  pressEscape(w);
  w.frames(1);
  EXPECT_EQ(w->sceneName(), "MainMenu") << "from the pause menu on towards the main menu";
}

// The pause button is part of the play interface: it goes and comes back with it, so the dark
// ending after the garden gate (and a dying player) cannot be paused from the screen.
TEST_F(MenusTest, ThePauseButtonHidesAndShowsWithTheInterface) {
  TestWorld w;
  touchLevel(w, 20);
  TouchMenu& menu = *w->findComponent<TouchMenu>();
  Player& player = *w->findComponent<Player>();
  ASSERT_TRUE(menu._PauseButton->activeInScene());
  // The argument decides whether the interface goes along with the controls: true hides it and the
  // pause button with it, false freezes the controls and leaves both on screen.
  player.DisableControls(true);
  EXPECT_FALSE(menu._PauseButton->activeInScene());
  player.EnableControls();
  EXPECT_TRUE(menu._PauseButton->activeInScene());
  player.DisableControls(false);
  EXPECT_TRUE(menu._PauseButton->activeInScene()) << "controls frozen with the interface left on";
  player.EnableControls();

  w->findComponent<Management>()->GoToNextStage();  // the garden gate: stage 22
  const double began = w->clock().time;
  bool buttonSeen = false;
  // Looks at the button in each frame, so showing it for a single one is enough to fail. The end
  // menu is due after 12 s, and the bound of 13 ends the loop if it never comes.
  while (!menu._GameEndMenu->activeInScene() && w->clock().time - began < 13) {
    w.frames(1);
    buttonSeen = buttonSeen || menu._PauseButton->activeInScene();
  }
  EXPECT_FALSE(buttonSeen) << "no pause button over the ending";
  EXPECT_TRUE(menu._GameEndMenu->activeInScene());
}

// A ghost that the level switches on after the start (the lighthouse's, on the rocks) still takes
// the difficulty chosen in the pause menu, the touchscreen's and the VR one alike.
TEST_F(MenusTest, TheDifficultyReachesAGhostSwitchedOnAfterTheStart) {
  struct Case {
    const char* mode;
    bool vr;
    void (*raiseDifficulty)(TestWorld& w);
  };
  const Case cases[] = {
      {"touchscreen", false,
       [](TestWorld& w) {
         press(w, "Player/Interface/PauseButton");
         press(w, "Player/TouchMenu/Canvas/PauseMenu/Settings");
         press(w, "Player/TouchMenu/Canvas/SettingsMenu/Buttons/DifficultyPanel/Right");
         press(w, "Player/TouchMenu/Canvas/SettingsMenu/Back");
       }},
      {"phone VR", true,
       [](TestWorld& w) {
         // The VR menu is driven through its methods instead of through buttons, taking the same
         // steps as the touchscreen case: pause, settings, difficulty one up, back.
         VRPauseMenu& menu = *w->findComponent<VRPauseMenu>();
         menu.LoadPauseMenu();
         menu.PauseMenu_Settings();
         menu.SettingsMenu_DifficultyRight();
         menu.SettingsMenu_Back();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TestWorld w;
    openMainMenu(w);
    Settings& settings = *w->findComponent<Settings>();
    settings.useVR = c.vr;
    settings.actStage = 18;
    w->loadSceneNow("Level_6");
    w.frames(2);
    ASSERT_EQ(w->findComponent<Management>()->Stage, 19);
    SceneObject* ghostObject = nullptr;
    for (const auto& root : w->roots())
      if (root->name == "Ghost") ghostObject = root.get();
    ASSERT_TRUE(ghostObject);
    ASSERT_FALSE(ghostObject->activeInScene()) << "switched off until the player reaches the rocks";
    ghostObject->setActive(true);
    w.frames(1);
    w->findComponent<Stages>()->InitGhost();
    Ghost& ghost = *ghostObject->getComponent<Ghost>();
    // Read after InitGhost and before the difficulty is raised, so it is the walking speed at the
    // middle level 2, the base for the figures below.
    const float mediumWalk = ghost._walkSpeed;

    c.raiseDifficulty(w);
    // Long enough to cover the roughly 0.7 s that the touchscreen menu spends behind its loading
    // panel after Back.
    runFor(w, 1);
    ASSERT_EQ(settings.difficulty, 3);
    EXPECT_NEAR(ghost._walkSpeed, mediumWalk + 0.5f, 1e-4) << "hard walks 0.5 faster";
    // The running speed is measured from the middle walking speed, not from the middle running
    // speed. With a middle walk of 1.0, hard would give a walk of 1.5 and a run of 3.0.
    EXPECT_NEAR(ghost._runSpeed, mediumWalk + 2.0f, 1e-4);
    EXPECT_NEAR(ghost.useRayDistance, ghost.rayDistance + 3, 1e-4);
  }
}

TEST_F(MenusTest, TheEndMenuOverTheDarkenedLevelAfterTwelveSeconds) {
  TestWorld w;
  touchLevel(w, 20);
  ASSERT_EQ(w->findComponent<Management>()->Stage, 21);
  w->findComponent<Management>()->GoToNextStage();
  TouchMenu& menu = *w->findComponent<TouchMenu>();
  const double began = w->clock().time;
  while (!menu._GameEndMenu->activeInScene() && w->clock().time - began < 13) w.frames(1);
  EXPECT_NEAR(w->clock().time - began, 12, 0.05);
  EXPECT_EQ(w->sceneName(), "Level_1");
  EXPECT_FLOAT_EQ(Time::timeScale(), TouchMenu::kPausedTimeScale);
  press(w, "Player/TouchMenu/Canvas/GameEndMenu/Restart");
  w.frames(2);
  EXPECT_EQ(w->sceneName(), "Level_1");
  // The settings came in with stage 20, so reaching 1 means that Restart put the stage back
  // instead of playing the last visit again.
  EXPECT_EQ(w->findComponent<Management>()->Stage, 1) << "a new game in the same slot";
}

TEST_F(MenusTest, TheWholeStoryThroughTheLevelsToTheEndMenu) {
  TestWorld w;
  touchLevel(w, 0);
  std::vector<std::string> visited;
  // A visit has an odd stage: its goal raises it to the even leaving stage, and the next level's
  // start to the next odd one. Eleven visits run from 1 to 1 + 2 * 10 = 21.
  for (int visit = 0; visit < 11; ++visit) {
    // Looked up afresh on each pass, because the scene, and Management with it, is replaced
    // between visits. The reference is last used before the wait that lets the next level load.
    Management& management = *w->findComponent<Management>();
    const int stage = management.Stage;
    visited.push_back(w->sceneName() + ":" + std::to_string(stage));
    runFor(w, 0.5);
    ASSERT_TRUE(reachTheVisitsGoal(w)) << visited.back();
    ASSERT_EQ(management.Stage, stage + 1) << visited.back();
    // Stage 21 has no level after it; its goal starts the ending, so the loop stops here and the
    // 12.1 s wait takes over, just past the 12 s the end menu needs.
    if (stage == 21) break;
    runFor(w, 2.1);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Level_1:1", "Level_2:3", "Level_1:5", "Level_3:7", "Level_1:9", "Level_4:11",
                                               "Level_1:13", "Level_5:15", "Level_1:17", "Level_6:19", "Level_1:21"}));
  runFor(w, 12.1);
  EXPECT_TRUE(w->findComponent<TouchMenu>()->_GameEndMenu->activeInScene());
  // The slot holds the stage from the start of the last visit, not the 22 reached at its goal.
  EXPECT_EQ(slotGame(1)->_Stage, 21);
}

TEST_F(MenusTest, AFatalHitInTheTouchscreenModeEndsInTheDeathMenuWithAnInterstitial) {
  TestWorld w;
  touchLevel(w, 0);
  PlaceholderAdvertising& ads = *w->findComponent<PlaceholderAdvertising>();
  // One of the two free interstitials is already used on entering the level, which is why the
  // death menu's brings the count to exactly 2.
  ASSERT_EQ(ads.shown(), 1) << "the first visit's";
  runFor(w, 0.5);
  w->findComponent<Player>()->GetHit(10);
  TouchMenu& menu = *w->findComponent<TouchMenu>();
  // Checks on both sides of the 3 s: nothing yet at 2.9 s, and the menu open at 3.2 s.
  runFor(w, 2.9);
  EXPECT_FALSE(menu._DeathMenu->activeInScene());
  runFor(w, 0.3);
  EXPECT_TRUE(menu._DeathMenu->activeInScene()) << "3 s after the hit";
  EXPECT_EQ(w->sceneName(), "Level_1");
  EXPECT_FLOAT_EQ(Time::timeScale(), TouchMenu::kPausedTimeScale);
  EXPECT_EQ(ads.shown(), 2) << "the second of the two free interstitials";
}

TEST_F(MenusTest, RetryContinuesTheSlotOrStartsOver) {
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved slot" : "slot never saved");
    TestWorld w;
    touchLevel(w, 0);  // its first visit saves slot 1
    if (saved)
      ASSERT_TRUE(gameSaveStore().save(slotKey(1, "/SaveGame"), SaveTypeGame{"1.1.2024", "01:00", "Level_2", 3}));
    else
      deleteSlot(1);
    TouchMenu& menu = *w->findComponent<TouchMenu>();
    // Opened directly, without a fatal hit, so the test does not depend on the 3 s of dying.
    menu.LoadDeathMenu();
    press(w, "Player/TouchMenu/Canvas/DeathMenu/Retry");
    EXPECT_EQ(Time::timeScale(), 1);
    w.frames(2);
    EXPECT_EQ(w->sceneName(), saved ? "Level_2" : "Level_1");
    // Continuing takes the stage as saved, 3 for 3, without the step up that a new game makes from
    // 0 to 1.
    EXPECT_EQ(w->findComponent<Management>()->Stage, saved ? 3 : 1);
    // The request to continue must be used up by the load, or a later level start would read the
    // slot again.
    EXPECT_FALSE(w->findComponent<Settings>()->loadNextStage);
  }
}

}  // namespace
}  // namespace gloam::test
