// The story's stage scripts on the story's levels: visits save and post their events, leaving
// stages reach the next level in 2 s, the game end and the scene changes.
#include <gtest/gtest.h>

#include "game/core/GameSaveStore.h"
#include "game/core/Settings.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "game/story/SaveSlots.h"
#include "game_core/core_scenes.h"
#include "runtime/audio/audio_source.h"
#include "runtime/services/analytics.h"
#include "support/story_scenes.h"

namespace gloam::test {
namespace {

// A world that boots into a scene holding only a settings object, then plays the project's scenes.
void bootInto(TestWorld& w, const json& settings, const std::string& scene) {
  ContentLibrary& library = w.content();
  // The world keeps this source for later loads, after this function has returned, so the settings
  // are captured by copy.
  w->setSceneSource([&library, settings](const std::string& name) {
    return name == "Boot" ? library.loadObjects(sceneOf({settingsObject(settings)}), "Boot") : library.loadScene(name);
  });
  // Boot goes first because its settings object survives scene loads and brings actStage and the
  // slot into the story scene.
  w->loadSceneNow("Boot");
  w->loadSceneNow(scene);
}

// Posted analytics events, with the service switched on for the test.
class StageScriptsTest : public testing::Test {
 protected:
  // The options in force are kept before the service is switched on. The sink copies each event,
  // since a string_view need not outlive the call, and it points at this fixture, so TearDown has
  // to remove it before the fixture is destroyed.
  void SetUp() override {
    saved_ = Analytics::options();
    AnalyticsOptions on;
    Analytics::configure(on);
    Analytics::setSink([this](std::string_view e) { events.emplace_back(e); });
  }
  void TearDown() override {
    Analytics::setSink({});
    Analytics::configure(saved_);
  }
  std::vector<std::string> events;

 private:
  AnalyticsOptions saved_;
};

// A level follows on from the settings' actStage, so 8 starts stage 9. The hub's first visits are
// stages 1, 5 and 9, hence the event Level_1_3 for the third.
TEST_F(StageScriptsTest, TheThirdHubVisitSavesAndRestoringItRunsStageNineAgain) {
  TestWorld w;
  bootInto(w, {{"actStage", 8}, {"_SavegameSlot", 2}}, "Level_1");
  w.frames(1);
  EXPECT_EQ(managementIn(w)->Stage, 9);
  EXPECT_EQ(events, std::vector<std::string>{"Level_1_3"});
  const auto game = slotGame(2);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->_Scene, "Level_1");
  EXPECT_EQ(game->_Stage, 9);
  EXPECT_TRUE(sourceOf(w, "Music1")->isPlaying());
  runFor(w, 3.1);
  EXPECT_NEAR(sourceOf(w, "Music1")->volume, 0.5f, 0.02f) << "the music faded in over 3 s";

  // Continuing the slot as the main menu does: the level restores stage 9, which saves again.
  Settings& settings = *settingsIn(w);
  // With actStage 0 a plain load of Level_1 would start at stage 1, so the 9 seen below has to
  // come from the slot's record.
  settings.actStage = 0;
  EXPECT_EQ(sceneToContinue(settings), "Level_1");
  EXPECT_TRUE(settings.loadNextStage);
  events.clear();
  w.log.clear();
  w->loadScene("Level_1");
  w.frames(2);
  EXPECT_TRUE(w.log.contains("Loaded!"));
  EXPECT_EQ(managementIn(w)->Stage, 9);
  EXPECT_EQ(events, std::vector<std::string>{"Level_1_3"});
  EXPECT_FALSE(settings.loadNextStage);
}

TEST_F(StageScriptsTest, EveryLeavingStageReachesItsLevelInTwoSeconds) {
  // The even stages leave and the odd stage after each is the visit: 2 leads to Level_2, where 3
  // runs, and 4 leads back to the hub, where 5 runs.
  const std::pair<int, const char*> leavings[] = {{2, "Level_2"}, {4, "Level_1"}, {6, "Level_3"}, {8, "Level_1"},
                                                  {10, "Level_4"}, {12, "Level_1"}, {14, "Level_5"}, {16, "Level_1"},
                                                  {18, "Level_6"}, {20, "Level_1"}};
  for (const auto& [stage, scene] : leavings) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    TestWorld w;
    bootInto(w, {{"actStage", 0}}, "Level_1");
    w.frames(1);
    managementIn(w)->GoToStage(stage);
    // The wait below is capped at 3 s of game time, so a stage that does not leave fails the
    // checks instead of hanging the test.
    const double began = w->clock().time;
    // The next level's manager runs the following stage before that level's first frame.
    const std::string next = "Go To Stage " + std::to_string(stage + 1);
    while (!w.log.contains(next) && w->clock().time - began < 3) w.frames(1);
    EXPECT_EQ(w->sceneName(), scene);
    // The next stage is due one frame after the 2 s, at about 2.017 s. The tolerance is 0.6 of a
    // frame, so arriving a frame early at 2.000 s or a frame late at 2.033 s fails.
    EXPECT_NEAR(w->clock().time - began, 2.0 + 1.0 / 60, 0.6 / 60);
    EXPECT_EQ(managementIn(w)->Stage, stage + 1);
  }
}

TEST_F(StageScriptsTest, ReachingAnExcursionsGoalEndsTheVisit) {
  TestWorld w;
  // With actStage 0 Level_2 starts its own stage, 3; reaching the goal then moves on to the
  // leaving stage, 4.
  bootInto(w, {{"actStage", 0}}, "Level_2");
  w.frames(2);
  ASSERT_EQ(managementIn(w)->Stage, 3);
  ASSERT_TRUE(reachTheVisitsGoal(w));
  EXPECT_EQ(managementIn(w)->Stage, 4);
  runFor(w, 2);
  EXPECT_EQ(w->sceneName(), "Level_1");
  w.frames(1);
  EXPECT_EQ(managementIn(w)->Stage, 5) << "the hub's second visit";
}

TEST_F(StageScriptsTest, TheEndScenesGatesContinueTheSlotOrLeadToTheMainMenu) {
  for (const bool toMenu : {false, true}) {
    SCOPED_TRACE(toMenu ? "main menu gate" : "continue gate");
    TestWorld w;
    ASSERT_TRUE(gameSaveStore().save(slotKey(1, "/SaveGame"), SaveTypeGame{"7.3.2019", "03:05", "Level_4", 11}));
    // actStage 12 differs from the record's 11, so stage 11 in Level_4 shows that the gate went by
    // the slot. The settings name no slot, so the default slot 1 applies.
    bootInto(w, {{"actStage", 12}, {"useVR", true}}, "Level_End_Death");
    w.frames(2);
    playerIn(w)->SetNewPosition({toMenu ? 1.8f : -1.8f, 0.98f, 2.6f}, true);
    runFor(w, 1.3);
    EXPECT_EQ(w->sceneName(), toMenu ? "MainMenu" : "Level_4");
    if (toMenu) continue;
    w.frames(1);
    EXPECT_EQ(managementIn(w)->Stage, 11);
  }
}

TEST_F(StageScriptsTest, TheGameEndInVrLoadsTheEndSceneAfterTwelveSecondsOfDarkness) {
  TestWorld w;
  bootInto(w, {{"actStage", 20}, {"useVR", true}}, "Level_1");
  w.frames(1);
  // The event of the visit started by the boot is dropped, so only the game end's own event is
  // compared.
  events.clear();
  managementIn(w)->GoToNextStage();
  EXPECT_EQ(events, std::vector<std::string>{"Level_FullGameEnd"});
  // The two waits bracket the scene change: still Level_1 at 12.9 s, the end scene by 13.1 s.
  runFor(w, 12.9);
  EXPECT_EQ(w->sceneName(), "Level_1");
  EXPECT_FALSE(sourceOf(w, "Music1")->isPlaying()) << "the music stopped 2 s into its fade";
  runFor(w, 0.2);
  EXPECT_EQ(w->sceneName(), "Level_End_FullGame");
}

TEST_F(StageScriptsTest, ContinuingTheSlotWithAndWithoutAGameRecord) {
  {
    SCOPED_TRACE("no record: a new game in Level_1, the flag as it was");
    TestWorld w;
    bootInto(w, {{"actStage", 0}, {"_SavegameSlot", 3}}, "Level_End_Death");
    w.frames(1);
    managementIn(w)->GoToStage(101);
    runFor(w, 1.05);
    EXPECT_EQ(w->sceneName(), "Level_1");
    EXPECT_FALSE(settingsIn(w)->loadNextStage);
    w.frames(1);
    EXPECT_EQ(managementIn(w)->Stage, 1) << "the story starts over rather than continuing stage 101";
  }
  {
    SCOPED_TRACE("a record in Level_3 at stage 7");
    TestWorld w;
    ASSERT_TRUE(gameSaveStore().save(slotKey(3, "/SaveGame"), SaveTypeGame{"7.3.2019", "03:05", "Level_3", 7}));
    bootInto(w, {{"actStage", 0}, {"_SavegameSlot", 3}}, "Level_End_Death");
    w.frames(1);
    managementIn(w)->GoToStage(101);
    runFor(w, 1.05);
    EXPECT_EQ(w->sceneName(), "Level_3");
    w.frames(1);
    EXPECT_EQ(managementIn(w)->Stage, 7);
    EXPECT_TRUE(w.log.contains("Loaded!"));
    // The save clock is not pinned in this fixture, so the new date is not known beforehand; the
    // check is only that the old one was replaced.
    EXPECT_EQ(slotGame(3)->_Date != "7.3.2019", true) << "the restored visit saved again";
  }
  {
    SCOPED_TRACE("a record naming a scene that does not exist");
    TestWorld w;
    // A name with a path in it counts as no scene, so the continue falls back to a new game in
    // Level_1 and leaves loadNextStage unset.
    ASSERT_TRUE(gameSaveStore().save(slotKey(1, "/SaveGame"), SaveTypeGame{"7.3.2019", "03:05", "../Level_9", 7}));
    bootInto(w, {{"actStage", 0}}, "Level_End_Death");
    EXPECT_EQ(sceneToContinue(*settingsIn(w)), "Level_1");
    EXPECT_TRUE(w.log.contains("Savegame 1 names a scene that does not exist: ../Level_9"));
    EXPECT_FALSE(settingsIn(w)->loadNextStage);
  }
}

TEST_F(StageScriptsTest, SceneChangesAndTheirDeveloperModeFallbacks) {
  const std::tuple<int, bool, const char*> rows[] = {
      {102, true, "MainMenu"}, {103, true, "MainMenu"}, {104, true, "Level_2"}, {101, false, "Level_1"}, {103, false, "MainMenu"},
  };
  for (const auto& [stage, withSettings, scene] : rows) {
    SCOPED_TRACE("stage " + std::to_string(stage) + (withSettings ? "" : " in developer mode"));
    TestWorld w;
    // Loading the end scene directly skips Boot, so the world has no settings object; that is
    // developer mode here.
    if (withSettings)
      bootInto(w, {{"actStage", 0}}, "Level_End_FullGame");
    else
      w->loadSceneNow("Level_End_FullGame");
    w.frames(1);
    managementIn(w)->GoToStage(stage);
    runFor(w, 1.05);
    EXPECT_EQ(w->sceneName(), scene);
  }
}

TEST_F(StageScriptsTest, PlayingTheWoodAgainFromTheEndSceneStartsItsVisit) {
  TestWorld w;
  // Following on from 21 would give stage 22, so stage 3 shows that 104 starts Level_2 at its own
  // visit.
  bootInto(w, {{"actStage", 21}}, "Level_End_FullGame");
  w.frames(1);
  managementIn(w)->GoToStage(104);
  runFor(w, 1.05);
  ASSERT_EQ(w->sceneName(), "Level_2");
  w.frames(1);
  EXPECT_EQ(managementIn(w)->Stage, 3) << "the wood's own visit, its music and its ghost";
  EXPECT_TRUE(sourceOf(w, "Music1")->isPlaying());
}

}  // namespace
}  // namespace gloam::test
