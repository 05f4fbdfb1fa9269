// The settings object: surviving scene loads, one instance, the stored levels, the graphics rule
// and the Escape quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "game/core/GameSaveStore.h"
#include "game/core/SaveTypeSettings.h"
#include "game/core/Settings.h"
#include "game_core/core_scenes.h"
#include "runtime/engine.h"
#include "runtime/input/input_system.h"
#include "runtime/render/camera.h"
#include "runtime/render/quality.h"
#include "runtime/render/screen.h"
#include "runtime/services/analytics.h"

namespace gloam::test {
namespace {

TEST(Settings, AnalyticsIsOffBeforeAnySceneExists) {
  const AnalyticsOptions& o = Analytics::options();
  EXPECT_FALSE(o.enabled);
  EXPECT_FALSE(o.deviceStatistics);
  EXPECT_FALSE(o.initialiseOnStartup);
  EXPECT_TRUE(o.limitUserTracking);
  EXPECT_FALSE(o.performanceReporting);
  EXPECT_FALSE(Analytics::customEvent("Level_1_1"));
}

TEST(Settings, SurvivesSceneLoadsAndALaterInstanceDestroysItself) {
  TestWorld w;
  useScenes(w,
            {{"MainMenu", sceneOf({settingsObject({{"OculusVR", true}, {"_SavegameSlot", 3}})})},
             {"Level_1", sceneOf({})}},
            "MainMenu");
  Settings* first = settingsIn(w);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->useVR) << "the headset edition forces phone VR's flag";
  EXPECT_TRUE(w.log.contains("Path : " + w->app().dataPath.string()));
  first->actStage = 7;

  w->loadScene("Level_1");
  w.frames(1);
  EXPECT_EQ(w->sceneName(), "Level_1");
  EXPECT_EQ(settingsIn(w), first);

  w.log.clear();
  w->loadScene("MainMenu");
  w.frames(2);
  EXPECT_EQ(w->findAllWithTag("Settings").size(), 1u);
  EXPECT_EQ(settingsIn(w), first);
  EXPECT_EQ(first->actStage, 7);
  EXPECT_EQ(first->_SavegameSlot, 3);
  EXPECT_EQ(Settings::_SettingsInstance.get(), first);
  EXPECT_FALSE(w.log.contains("Path : " + w->app().dataPath.string())) << "the copy loads and logs nothing";
}

// A main menu entered again brings a copy with the default levels; until it is gone at the end of
// the frame it must neither save them over the stored ones nor answer Escape or lookups by tag.
TEST(Settings, TheCopyOfASecondMainMenuGetsNoCallsAndSavesNothing) {
  TestWorld w;
  useScenes(w, {{"MainMenu", sceneOf({settingsObject()})}, {"Level_1", sceneOf({})}}, "MainMenu");
  Settings& first = *settingsIn(w);
  first.difficulty = 3;
  first.graphics = 1;
  w->pause(true);
  w->loadScene("Level_1");
  w.frames(1);

  w->loadScene("MainMenu");
  w.frames(1);  // the copy is created at the end of this frame and goes at the end of the next
  std::vector<Settings*> all = w->findComponents<Settings>();
  ASSERT_EQ(all.size(), 1u) << "the copy is out of the scene's lookups at once";
  EXPECT_EQ(w->findWithTag("Settings")->getComponent<Settings>(), &first);
  first.difficulty = 1;  // changed in memory only: a save now would store what the copy holds
  w->pause(true);
  w->system<InputSystem>()->reportKey(Key::Escape, true);
  first.OculusVR = true;  // only a copy's frame could quit now
  w.frames(1);
  w->quit();
  EXPECT_FALSE(w->app().quitRequested);
  const auto stored = gameSaveStore().load<SaveTypeSettings>("Settings");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->_Difficulty, 1) << "the surviving instance saved last";
  EXPECT_EQ(stored->_Graphics, 1);
}

// The record a build before the sensitivities wrote.
struct OlderSettingsRecord {
  int _Difficulty = 2;
  int _Graphics = 2;
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
  }
};

TEST(Settings, SensitivitiesAreStoredAndAnOlderOrDamagedRecordKeepsTheirDefaults) {
  TestWorld w;
  useScenes(w, {{"MainMenu", sceneOf({settingsObject()})}}, "MainMenu");
  Settings& s = *settingsIn(w);
  s.mouseSensitivity = 0.5f;
  s.touchSensitivity = 3;
  s.SaveSettings();
  s.mouseSensitivity = s.touchSensitivity = 1;
  s.LoadSettings();
  EXPECT_EQ(s.mouseSensitivity, 0.5f);
  EXPECT_EQ(s.touchSensitivity, 3);
  EXPECT_EQ(Settings::TouchSensitivity(), 3);

  ASSERT_TRUE(gameSaveStore().save("Settings", OlderSettingsRecord{1, 3}));
  s.LoadSettings();
  EXPECT_EQ(s.difficulty, 1);
  EXPECT_EQ(s.mouseSensitivity, 1) << "a record without the field loads with its default";
  EXPECT_EQ(s.touchSensitivity, 1);

  SaveTypeSettings bad;
  bad._MouseSensitivity = std::nanf("");
  bad._TouchSensitivity = 1e9f;
  ASSERT_TRUE(gameSaveStore().save("Settings", bad));
  s.mouseSensitivity = s.touchSensitivity = 1;
  s.LoadSettings();
  EXPECT_EQ(s.mouseSensitivity, 1) << "a stored value that would break the view is not taken";
  EXPECT_EQ(s.touchSensitivity, 1);
}

// The first scene's settings object hands the key derivation to a worker, so the first save (a
// pause as the phone goes to the background, a stage saving the slot) does not derive it.
TEST(Settings, CreationDerivesTheStoreKeyOffTheMainThread) {
  TestWorld w;
  useScenes(w, {{"MainMenu", sceneOf({settingsObject()})}}, "MainMenu");
  SaveStore& store = gameSaveStore();
  for (int i = 0; i < 500 && !store.keyReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(store.keyReady()) << "ready before anything was saved";
  EXPECT_FALSE(store.exists("Settings"));
}

// Two runs of the program over one data folder.
TEST(Settings, OnlyTheDifficultyAndGraphicsLevelsOutliveARun) {
  TempDir data;
  auto run = [&](auto&& body) {
    EngineOptions options;
    options.content = projectContent();
    options.dataDir = data.path();
    std::unique_ptr<World> world = createWorld(options);
    world->setSceneSource([&](const std::string& name) {
      return world->system<ContentLibrary>()->loadObjects(sceneOf({settingsObject()}), name);
    });
    world->loadSceneNow("MainMenu");
    body(*world, *world->findComponent<Settings>());
    world->quit();
  };

  LogCapture log;
  run([](World&, Settings& s) {
    EXPECT_EQ(s.difficulty, 2);
    EXPECT_EQ(s.graphics, 2);
    EXPECT_FALSE(gameSaveStore().exists("Settings"));
    s.difficulty = 3;
    s.graphics = 7;  // stored and read back as it is, without a range check
    s.useVR = true;
    s._SavegameSlot = 2;
    s.actStage = 9;
  });
  run([&](World&, Settings& s) {
    s.readStoredSettings();
    EXPECT_EQ(s.difficulty, 3);
    EXPECT_EQ(s.graphics, 7);
    EXPECT_FALSE(s.useVR);
    EXPECT_EQ(s._SavegameSlot, 1);
    EXPECT_EQ(s.actStage, -1);
    // The record is the store's encrypted file, not plain data.
    SaveStore& store = gameSaveStore();
    EXPECT_EQ(store.folder(), data.path());
    std::ifstream file(store.fileFor("Settings"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("_Difficulty"), std::string::npos);
  });
}

TEST(Settings, PausingSavesAndLoadSettingsReadsTheRecordBack) {
  TestWorld w;
  useScenes(w, {{"MainMenu", sceneOf({settingsObject()})}}, "MainMenu");
  Settings& s = *settingsIn(w);
  s.difficulty = 1;
  s.graphics = 3;
  w->pause(false);
  EXPECT_FALSE(gameSaveStore().exists("Settings")) << "only going to the background saves";
  w->pause(true);
  const auto stored = gameSaveStore().load<SaveTypeSettings>("Settings");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->_Difficulty, 1);
  EXPECT_EQ(stored->_Graphics, 3);

  s.difficulty = 2;
  s.graphics = 2;
  s.LoadSettings();
  EXPECT_EQ(s.difficulty, 1);
  EXPECT_EQ(s.graphics, 3);
}

// A level started alone has no settings object; the game manager answers Escape there.
TEST(Settings, EscapeQuitsInEveryModeButTheHeadsetEdition) {
  struct Case {
    const char* mode;
    json settings;  // null: no settings object
    bool quits;
  };
  const Case cases[] = {{"developer", json(), true}, {"touchscreen", json::object(), true},
                        {"headset", {{"OculusVR", true}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TestWorld w;
    json scene = sceneOf({managementObject(0), playerObject()});
    if (!c.settings.is_null()) scene["objects"].push_back(settingsObject(c.settings));
    useScenes(w, {{"Level_1", scene}}, "Level_1");
    w.frames(3);
    EXPECT_FALSE(w->app().quitRequested);
    w->system<InputSystem>()->reportKey(Key::Escape, true);
    w.frames(1);
    EXPECT_EQ(w->app().quitRequested, c.quits);
  }
}

struct GraphicsStep {
  int graphics;
  bool useVR;
  // Expected screen size as a share of the initial one, and the player's post-processing.
  float scale;
  bool postProcessing;
};

TEST(Settings, UpdateGraphicsAppliesQualityPostProcessingAndResolution) {
  TestWorld w;
  useScenes(w, {{"Level_1", sceneOf({settingsObject(), playerObject()})}}, "Level_1");
  Settings& s = *settingsIn(w);
  const int width = Screen::width(), height = Screen::height();
  ASSERT_GT(width, 0);
  ASSERT_EQ(s._InitialResolution.width, width);
  Camera* camera = w->findWithTag("MainCamera")->getComponent<Camera>();

  const GraphicsStep steps[] = {
      {1, false, 0.75f, false},  // lowered: reduced once
      {1, false, 0.75f, false},  // again: already reduced, unchanged
      {2, false, 1, true},       // restored
      {1, false, 0.75f, false},
      {3, false, 1, true},
      {1, true, 1, false},       // never reduced in VR, and no post-processing there
      {2, true, 1, false},
      {3, true, 1, false},
  };
  for (const GraphicsStep& step : steps) {
    s.graphics = step.graphics;
    s.useVR = step.useVR;
    s.UpdateGraphics();
    SCOPED_TRACE(testing::Message() << "graphics " << step.graphics << " VR " << step.useVR);
    EXPECT_EQ(Quality::level(), step.graphics - 1);
    EXPECT_EQ(Screen::width(), static_cast<int>(std::lround(step.scale * width)));
    EXPECT_EQ(Screen::height(), static_cast<int>(std::lround(step.scale * height)));
    EXPECT_EQ(camera->postProcessing, step.postProcessing);
  }

  // A width that already differs from the initial one counts as reduced.
  s.useVR = false;
  s.graphics = 2;
  s.UpdateGraphics();
  Screen::setResolution(640, 360, true);
  s.graphics = 1;
  s.UpdateGraphics();
  EXPECT_EQ(Screen::width(), 640);
}

TEST(Settings, UpdateGraphicsWithoutAPlayerChangesQualityAndResolutionOnly) {
  TestWorld w;
  useScenes(w, {{"MainMenu", sceneOf({settingsObject({{"graphics", 1}})})}}, "MainMenu");
  const int width = Screen::width();
  settingsIn(w)->UpdateGraphics();
  EXPECT_EQ(Quality::level(), 0);
  EXPECT_EQ(Screen::width(), static_cast<int>(std::lround(0.75f * width)));
}

}  // namespace
}  // namespace gloam::test
