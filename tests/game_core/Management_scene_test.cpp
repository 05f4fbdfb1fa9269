// The game manager: developer mode, the control-mode table with its device switch, the
// continuation rule, stage changes, and saving and restoring a slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/core/GameSaveStore.h"
#include "game/core/SaveNotice.h"
#include "game/core/SaveTypeGame.h"
#include "game/core/SaveTypePlayer.h"
#include "game/core/Settings.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "game/story/SaveSlots.h"
#include "game/story/Stages.h"
#include "game_core/core_scenes.h"
#include "runtime/core/world.h"
#include "runtime/xr/xr.h"
#include "support/failing_writes.h"

namespace gloam::test {
namespace {

// Levels are described as JSON and handed to a test world, which loads one by name; frames then
// run the manager's start and stages, and the tests read the outcome from the manager, the
// settings object, the log, the XR device and the save store. Stage numbers travel through the
// settings: the manager mirrors its stage there, and the next level's manager reads it. Because
// device and scene changes take effect at frame boundaries, the frame counts between steps are
// part of what is tested. Probe stages are registered before each test, so that a stage that runs
// can be told from the log.
class ManagementTest : public testing::Test {
 protected:
  void SetUp() override { registerProbeStages(); }
};

TEST_F(ManagementTest, ALevelWithoutSettingsRunsInDeveloperMode) {
  TestWorld w;
  XR::loadDevice("cardboard");
  XR::setEnabled(true);
  // The device load asked for above takes effect at a frame's start, so it has to be done before
  // the level exists.
  w.frames(1);
  // Nearly stopped time, as a level left while paused might leave it; the check below comes before
  // any frame, so the reset must happen while the level is created.
  Time::setTimeScale(0.00001f);
  useScenes(w, {{"Level_1", sceneOf({managementObject(500), playerObject()})}}, "Level_1");
  EXPECT_EQ(Time::timeScale(), 1) << "the manager's creation sets time going again";
  w.frames(3);

  Management& m = *managementIn(w);
  EXPECT_TRUE(w.log.contains("DevMode"));
  EXPECT_TRUE(m._DevMode);
  EXPECT_EQ(inputModeIn(w), 0);
  EXPECT_TRUE(w.log.contains("Stage500 ran"));
  EXPECT_TRUE(w.log.contains("Go To Stage 500"));
  EXPECT_FALSE(w.log.contains("Saved!")) << "developer mode saves nothing";
  EXPECT_FALSE(gameSaveStore().exists("Savegame_1/SaveGame"));
  EXPECT_EQ(XR::loadedDeviceName(), "cardboard") << "the device is not touched";
  EXPECT_TRUE(XR::enabled());
}

// The flags of the settings object, the XR state before the level, and the device, XR state and
// input mode expected after it.
struct ControlRow {
  bool oculus, useVR, useController, useVRTouch;
  std::string deviceBefore;
  bool xrBefore;
  std::string device;
  bool xr;
  int inputMode;  // -1: no initialiser
  // Whether a device load is expected. When the wanted device is already loaded nothing is
  // touched, not even the XR flag: the last row wants cardboard, has it with XR off, and keeps XR
  // off.
  bool switches;
};

TEST_F(ManagementTest, ControlModeTableRowByRowWithTheDeviceSwitch) {
  // The Oculus flag outranks the rest: the second row sets all four flags and still gets mode 5.
  // Without it, useVR picks cardboard, and the controller flag then outranks touch, giving 4
  // rather than 3.
  const ControlRow rows[] = {
      {true, false, false, false, "", false, "oculus", true, 5, true},
      {true, true, true, true, "cardboard", true, "oculus", true, 5, true},
      {false, false, false, false, "cardboard", true, "", false, 1, true},   // VR back to touchscreen
      {false, false, false, true, "", true, "", true, 1, false},             // same mode again: untouched
      {false, false, true, false, "cardboard", true, "", false, -1, true},   // no menu makes this row
      {false, true, true, true, "", false, "cardboard", true, 4, true},
      {false, true, false, true, "", false, "cardboard", true, 3, true},
      {false, true, false, false, "", false, "cardboard", true, 2, true},
      {false, true, false, false, "cardboard", false, "cardboard", false, 2, false},  // loaded already
  };
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "row to " << row.device << " mode " << row.inputMode << " from "
                                    << row.deviceBefore);
    TestWorld w;
    XR::loadDevice(row.deviceBefore);
    XR::setEnabled(row.xrBefore);
    w.frames(1);
    // Stops here if the starting device did not load, since the row would then test another switch
    // than the one it names.
    ASSERT_EQ(XR::loadedDeviceName(), row.deviceBefore);
    const json flags = {{"OculusVR", row.oculus},
                        {"useVR", row.useVR},
                        {"useController", row.useController},
                        {"useVRTouch", row.useVRTouch}};
    // Stage 0 runs no stage, which leaves the control mode as the thing under test.
    useScenes(w, {{"Level_1", sceneOf({settingsObject(flags), managementObject(0), playerObject()})}}, "Level_1");

    w.frames(1);  // start callbacks: the switch is asked for
    EXPECT_EQ(inputModeIn(w), row.inputMode);
    EXPECT_EQ(XR::loadedDeviceName(), row.deviceBefore);
    EXPECT_EQ(XR::enabled(), row.xrBefore);
    w.frames(1);  // the device loads at the start of the next frame; XR rendering follows
    EXPECT_EQ(XR::loadedDeviceName(), row.device);
    EXPECT_EQ(XR::enabled(), row.xr);
    EXPECT_EQ(w.log.contains("Loaded " + row.device), row.switches);
    EXPECT_FALSE(w.log.contains("DevMode"));
    EXPECT_FALSE(managementIn(w)->_DevMode);
  }
}

// The first four values after the name are what the level and the settings hold at the start; the
// rest is what must be found once the level has started.
struct ContinuationRow {
  const char* what;
  int sceneStage;
  bool loadable;
  int actStage;
  bool loadNextStage;
  int runs;  // 0: no stage runs
  int stageAfter, actStageAfter;
  bool loadNextStageAfter;
};

TEST_F(ManagementTest, ContinuationRule) {
  // A level whose own stage is positive runs the stage after actStage, or its own when actStage is
  // 0 or less: with 500 in the scene, 504 leads to 505 and -1 to 500. A level stage of 0 or less
  // runs nothing and leaves the settings as they were.
  const ContinuationRow rows[] = {
      {"new game", 500, true, 0, false, 500, 500, 500, false},
      {"never set", 500, true, -1, false, 500, 500, 500, false},
      {"continues the stage that loaded the scene", 500, true, 504, false, 505, 505, 505, false},
      {"no first stage", 0, true, 504, true, 0, 0, 504, true},
      {"negative first stage", -1, true, 504, false, 0, -1, 504, false},
      {"flag kept for a scene that cannot restore", 500, false, 504, true, 505, 505, 505, true},
  };
  for (const ContinuationRow& row : rows) {
    SCOPED_TRACE(row.what);
    TestWorld w;
    const json settings = {{"actStage", row.actStage}, {"loadNextStage", row.loadNextStage}};
    useScenes(w, {{"Level_1", sceneOf({settingsObject(settings), managementObject(row.sceneStage, row.loadable), playerObject()})}},
              "Level_1");
    w.frames(2);
    const Management& m = *managementIn(w);
    const Settings& s = *settingsIn(w);
    EXPECT_EQ(m.Stage, row.stageAfter);
    EXPECT_EQ(s.actStage, row.actStageAfter);
    EXPECT_EQ(s.loadNextStage, row.loadNextStageAfter);
    // Counting every stage that ran catches a second one started beside the expected one, which
    // looking for a single line would miss.
    int ran = 0;
    for (const std::string& line : w.log.lines())
      if (line.size() > 4 && line.ends_with(" ran")) ++ran;
    EXPECT_EQ(ran, row.runs ? 1 : 0);
    if (row.runs) {
      EXPECT_TRUE(w.log.contains("Stage" + std::to_string(row.runs) + " ran"));
    }
  }
}

TEST_F(ManagementTest, ALeavingStageHandsItsNumberToTheNextLevel) {
  // Stage 520 leaves Level_1 the way the story's leaving stages do.
  Stages::registerStageScript("Stage520", [](Stages& director) -> Sequence {
    // The load runs as a sequence of its own on the director, so the stage itself ends at once
    // while the one-second wait goes on.
    director.startSequence(director.LoadLevel("Level_2"));
    co_return;
  });
  TestWorld w;
  // Level_2 brings no settings object, so the one from Level_1 has to survive the load. Without it
  // the manager would be in developer mode and run the level's own stage 3.
  useScenes(w,
            {{"Level_1", sceneOf({settingsObject({{"actStage", 0}}), managementObject(520), playerObject()})},
             {"Level_2", sceneOf({managementObject(3), playerObject()})}},
            "Level_1");
  w.frames(1);
  EXPECT_EQ(settingsIn(w)->actStage, 520);
  // The stage began in the first frame; 59 more make 60, and the load shows in the frame after
  // that.
  w.frames(59);
  EXPECT_EQ(w->sceneName(), "Level_1");
  w.frames(1);
  EXPECT_EQ(w->sceneName(), "Level_2") << "one second after the stage began";
  // The new level's manager starts in this frame, and adds one to the 520 it finds: 521.
  w.frames(1);
  EXPECT_EQ(managementIn(w)->Stage, 521) << "whatever the level's own stage says";
  EXPECT_TRUE(w.log.contains("Go To Stage 521"));
}

TEST_F(ManagementTest, StageChangesMirrorIntoTheSettingsAndUnknownStagesStartNothing) {
  TestWorld w;
  // Stage -1 keeps the level from starting a stage, so the log below holds just what the direct
  // calls write.
  useScenes(w, {{"Level_1", sceneOf({settingsObject({{"actStage", 0}}), managementObject(-1, false), playerObject()})}},
            "Level_1");
  w.frames(1);
  Management& m = *managementIn(w);
  w.log.clear();
  m.GoToStage(500);
  m.GoToNextStage();
  EXPECT_EQ(m.Stage, 501);
  EXPECT_EQ(settingsIn(w)->actStage, 501);
  // No frame runs between the calls and this check, so a stage script begins inside GoToStage
  // itself, before the "Go To" line is written.
  EXPECT_EQ(w.log.lines(), (std::vector<std::string>{"Stage500 ran", "Go To Stage 500", "Stage501 ran", "Go To Stage 501"}));

  w.log.clear();
  // No script is registered for this number: it is still stored, mirrored and logged, but no "ran"
  // line appears.
  m.GoToStage(9999);
  EXPECT_EQ(m.Stage, 9999);
  EXPECT_EQ(settingsIn(w)->actStage, 9999);
  EXPECT_EQ(w.log.lines(), std::vector<std::string>{"Go To Stage 9999"});
  w.log.clear();
  // Zero and negative numbers are stored and mirrored too, but start and log nothing.
  m.GoToStage(0);
  m.GoToStage(-3);
  EXPECT_TRUE(w.log.lines().empty());
  EXPECT_EQ(settingsIn(w)->actStage, -3);
}

TEST_F(ManagementTest, PausingALoadableLevelOnlyWritesALine) {
  for (bool loadable : {true, false}) {
    TestWorld w;
    useScenes(w, {{"Level_1", sceneOf({settingsObject(), managementObject(0, loadable), playerObject()})}}, "Level_1");
    w.frames(1);
    w->pause(true);
    EXPECT_EQ(w.log.contains("Paused"), loadable);
    EXPECT_FALSE(gameSaveStore().exists("Savegame_1/SaveGame"));
  }
}

TEST_F(ManagementTest, AVisitSavesTheSlotAndRestoringItRunsTheStageAgain) {
  TestWorld w;
  // With actStage 506 the level continues at 507, not at its own 100, and slot 2 shows that the
  // records go to the chosen slot.
  const json level3 = sceneOf({settingsObject({{"_SavegameSlot", 2}, {"actStage", 506}}), managementObject(100), playerObject()});
  useScenes(w, {{"Level_3", level3}, {"Level_1", sceneOf({managementObject(1), playerObject()})}}, "Level_3");
  // Place, turn and health are set before the first frame, because the manager saves during its
  // start in that frame.
  SceneObject* playerObject = w->findWithTag("Playr");
  playerObject->setPosition({2, 0.5f, -4});
  playerObject->findChild("Body")->setEulerAngles({0, 90, 0});
  playerObject->findChild("Body/Head")->setEulerAngles({30, 90, 0});
  playerIn(w)->HP = 3;
  w.frames(1);
  ASSERT_TRUE(w.log.contains("Stage507 ran"));
  ASSERT_TRUE(w.log.contains("Saved!"));

  SaveStore& store = gameSaveStore();
  const auto game = store.load<SaveTypeGame>("Savegame_2/SaveGame");
  const auto player = store.load<SaveTypePlayer>("Savegame_2/Player");
  // Both records must exist before they are dereferenced below.
  ASSERT_TRUE(game && player);
  EXPECT_EQ(game->_Scene, "Level_3");
  EXPECT_EQ(game->_Stage, 507);
  EXPECT_FALSE(game->_Date.empty());
  EXPECT_EQ(game->_Time.size(), 5u);
  EXPECT_EQ(player->_PlayerPosition, Vector3(2, 0.5f, -4));
  EXPECT_EQ(player->_BodyRotation, Vector3(0, 90, 0));
  EXPECT_NEAR(player->_HeadRotation.x, 30, 1e-3);
  EXPECT_EQ(player->HP, 3);
  EXPECT_EQ(player->Ammunition, 0);

  // Back from the main menu with the slot picked: the level restores it.
  Settings& settings = *settingsIn(w);
  // The flag asks for a restore instead of a continuation. The settings hold 507 by now, so
  // without it the level would go on to 508. The reference stays usable because the settings
  // object outlives the scene change.
  settings.loadNextStage = true;
  w.log.clear();
  w->loadScene("Level_3");
  w.frames(1);  // the scene is replaced at the end of this frame
  // The new player exists but the manager has not started yet; a health of 4 here proves that the
  // 3 found afterwards comes from the record.
  playerIn(w)->HP = 4;
  w.frames(1);
  EXPECT_EQ(playerIn(w)->HP, 3);
  EXPECT_EQ(managementIn(w)->Stage, 507);
  EXPECT_FALSE(settings.loadNextStage);
  // The full list also fixes the order: the stage runs and saves before "Loaded!" is written.
  EXPECT_EQ(w.log.lines(),
            (std::vector<std::string>{w->app().contentPath.string(), "Stage507 ran", "Saved!", "Go To Stage 507", "Loaded!"}));

  // A record of another scene restores nothing and runs no stage.
  settings.loadNextStage = true;
  // Slot 2 names Level_3 as its scene, so loading Level_1 with the flag set makes the two
  // disagree.
  w->loadScene("Level_1");
  w.frames(1);
  // Cleared between the scene's replacement and the manager's start, so the lines checked below
  // come from the new level alone.
  w.log.clear();
  w.frames(1);
  EXPECT_TRUE(w.log.contains("Cant load Savegame, wrong scene. Savegame is Scene:Level_3"));
  EXPECT_EQ(managementIn(w)->Stage, 1);
  EXPECT_FALSE(w.log.contains("Go To Stage 1"));
}

// The player as the levels place it (templates/Player) carries its head beside the body; the slot
// keeps that head's turn.
TEST_F(ManagementTest, TheSlotKeepsTheHeadOfThePlayerTemplate) {
  TestWorld w;
  const json player = {{"name", "Player"}, {"template", "templates/Player"}, {"rotation", {0, 90, 0}}};
  useScenes(w, {{"Level_3", sceneOf({settingsObject({{"actStage", 0}}), managementObject(0), player})}}, "Level_3");
  w.frames(1);  // the start-up has reset the camera
  SceneObject* head = w->findWithTag("Playr")->findChild("Head");
  ASSERT_TRUE(head);
  head->setLocalEulerAngles({0, 20, 0});
  managementIn(w)->Save();
  const auto saved = gameSaveStore().load<SaveTypePlayer>("Savegame_1/Player");
  ASSERT_TRUE(saved);
  // The slot keeps the turn in the world, not the local one: 90 of the player plus 20 of the head
  // make 110.
  EXPECT_NEAR(saved->_HeadRotation.y, 110, 1e-3);
  EXPECT_NEAR(saved->_BodyRotation.y, 90, 1e-3);
}

// "Saved!" only for a slot that was written; a refused save is told by the store's own lines and
// the notice on the screen, and play goes on.
TEST_F(ManagementTest, SavedIsLoggedOnlyWhenTheSlotWasWritten) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the store refuses both records" : "both written");
    TestWorld w;
    useScenes(w, {{"Level_3", sceneOf({settingsObject(), managementObject(0), playerObject()})}}, "Level_3");
    w.frames(1);
    {
      // Writes fail just while this object lives; the block ends right after the save, so what
      // follows runs with the store working again.
      std::optional<FailingWrites> failing;
      if (refused) failing.emplace();
      managementIn(w)->Save();
    }
    EXPECT_EQ(w.log.contains("Saved!"), !refused);
    // Both records are looked for, so a refusal of one must not keep the other from being tried
    // and reported.
    for (const char* record : {"/Player", "/SaveGame"}) {
      const std::string key = slotKey(1, record);
      EXPECT_EQ(std::any_of(w.log.lines().begin(), w.log.lines().end(),
                            [&](const std::string& line) {
                              // The key and the phrase must stand in the same line, which ties the
                              // refusal to this record.
                              return line.find(key) != std::string::npos && line.find("not saved in") != std::string::npos;
                            }),
                refused)
          << "the store names each record it refused: " << key;
    }
    w.frames(1);
    // Two refused records give one notice on the screen, not one each.
    EXPECT_EQ(w->findComponents<SaveNotice>().size(), refused ? 1u : 0u);
    EXPECT_FALSE(w->app().quitRequested) << "play goes on";
  }
}

}  // namespace
}  // namespace gloam::test
