// Save slots: the date and time from the save clock, deleting a slot's keys, and restoring a slot
// whose game record is missing or damaged.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "support/calendar.h"

#include "game/core/GameSaveStore.h"
#include "game/core/SaveTypePlayer.h"
#include "game/core/Settings.h"
#include "game/story/Management.h"
#include "game/story/SaveSlots.h"
#include "game_core/core_scenes.h"

namespace gloam::test {
namespace {

// Runs each slot test with the probe stages registered and the save clock pinned to 7 March 2019,
// 15:05, so the date and time that a visit writes into its slot are known in advance. TearDown
// hands back an empty function, since the pinned clock would otherwise stay set after the test.
class SaveSlotsTest : public testing::Test {
 protected:
  void SetUp() override {
    registerProbeStages();
    setSaveClock([] { return calendarTime(2019, 3, 7, 15, 5); });
  }
  void TearDown() override { setSaveClock({}); }
};

TEST_F(SaveSlotsTest, AVisitIsDatedByTheSaveClock) {
  TestWorld w;
  // With actStage 0 the stage given to the management object, here 507, is the one that runs and
  // is recorded.
  useScenes(w, {{"Level_3", sceneOf({settingsObject({{"_SavegameSlot", 3}, {"actStage", 0}}), managementObject(507), playerObject()})}},
            "Level_3");
  w.frames(1);
  const auto game = slotGame(3);
  ASSERT_TRUE(game);
  // The day comes first and neither day nor month is padded, so 7 March gives 7.3.2019. The time
  // is padded and counts twelve hours without a morning or afternoon mark: 15:05 is stored as
  // 03:05.
  EXPECT_EQ(game->_Date, "7.3.2019");
  EXPECT_EQ(game->_Time, "03:05");
  EXPECT_EQ(game->_Scene, "Level_3");
  EXPECT_EQ(game->_Stage, 507);
  EXPECT_TRUE(slotUsed(3));
  EXPECT_FALSE(slotUsed(1));
}

TEST_F(SaveSlotsTest, DeletingASlotRemovesItsSevenKeysAndNothingElse) {
  TestWorld w;
  SaveStore& store = gameSaveStore();
  const SaveTypeGame record{"1.1.2020", "01:00", "Level_1", 1};
  const char* suffixes[] = {"/Doors", "/Enables", "/Events", "/Movings", "/Enemies", "/Player", "/SaveGame"};
  for (int slot : {1, 2})
    for (const char* suffix : suffixes) ASSERT_TRUE(store.save(slotKey(slot, suffix), record));
  ASSERT_TRUE(store.save("Settings", record));
  // This key shares slot 2's prefix but is none of the seven, so a deletion by prefix would fail
  // the check below.
  ASSERT_TRUE(store.save("Savegame_2/Other", record));

  deleteSlot(2);
  for (const char* suffix : suffixes) {
    EXPECT_FALSE(store.exists(slotKey(2, suffix))) << suffix;
    EXPECT_TRUE(store.exists(slotKey(1, suffix))) << suffix;
  }
  EXPECT_TRUE(store.exists("Settings"));
  EXPECT_TRUE(store.exists("Savegame_2/Other"));
  deleteSlot(3);  // never written: no fault
  EXPECT_FALSE(slotUsed(3));
}

TEST_F(SaveSlotsTest, ARestoreWithoutAReadableGameRecordStartsTheScenesOwnStage) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged record" : "missing record");
    TestWorld w;
    if (damaged) {
      // Saving first puts a file where the store looks for the key; trunc then drops its content,
      // so the file is still there but no record can be read from it.
      ASSERT_TRUE(gameSaveStore().save(slotKey(2, "/SaveGame"), SaveTypeGame{"1.1.2020", "01:00", "Level_1", 509}));
      std::ofstream(gameSaveStore().fileFor(slotKey(2, "/SaveGame")), std::ios::binary | std::ios::trunc) << "not a record";
    }
    useScenes(w,
              {{"Level_1", sceneOf({settingsObject({{"_SavegameSlot", 2}, {"loadNextStage", true}, {"actStage", 0}}),
                                    managementObject(505), playerObject()})}},
              "Level_1");
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Cant load Savegame, no readable record under Savegame_2/SaveGame; starting the scene's own stage 505"));
    EXPECT_TRUE(w.log.contains("Stage505 ran"));
    // The fallback stage lands in both the manager and the settings, and the restore request is
    // cleared so that the next level load is not taken for another restore.
    EXPECT_EQ(managementIn(w)->Stage, 505);
    EXPECT_EQ(settingsIn(w)->actStage, 505);
    EXPECT_FALSE(settingsIn(w)->loadNextStage);
    const auto game = slotGame(2);
    ASSERT_TRUE(game) << "the stage saved the slot afresh";
    EXPECT_EQ(game->_Stage, 505);
  }
}

// A slot sealed with the game's own store but not written by a visit of the story (a stage without
// a script, a menu or end scene): read as unreadable, so a restore starts the scene's own stage and
// a continue begins a new game, instead of a soft lock or a menu that continues it for ever.
TEST_F(SaveSlotsTest, AForgedSlotOutsideTheStoryIsReadAsUnreadable) {
  // The first five records pair a playable level with a stage outside the story; the other four
  // pair an acceptable stage with a menu or end scene, so stage and scene are each tested alone.
  const SaveTypeGame forged[] = {{"1.1.2020", "01:00", "Level_1", 0},     {"1.1.2020", "01:00", "Level_1", -3},
                                 {"1.1.2020", "01:00", "Level_1", 23},    {"1.1.2020", "01:00", "Level_1", 105},
                                 {"1.1.2020", "01:00", "Level_1", 99999}, {"1.1.2020", "01:00", "MainMenu", 1},
                                 {"1.1.2020", "01:00", "Oculus_MainMenu", 1}, {"1.1.2020", "01:00", "Level_End_Death", 3},
                                 {"1.1.2020", "01:00", "Level_End_FullGame", 21}};
  for (const SaveTypeGame& record : forged) {
    SCOPED_TRACE(record._Scene + " stage " + std::to_string(record._Stage));
    TestWorld w;
    ASSERT_TRUE(gameSaveStore().save(slotKey(2, "/SaveGame"), record));
    useScenes(w,
              {{"Level_1", sceneOf({settingsObject({{"_SavegameSlot", 2}, {"loadNextStage", true}, {"actStage", 0}}),
                                    managementObject(505), playerObject()})}},
              "Level_1");
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Cant load Savegame, no readable record under Savegame_2/SaveGame; starting the scene's own stage 505"));
    EXPECT_EQ(managementIn(w)->Stage, 505);
    EXPECT_EQ(std::count_if(w.log.lines().begin(), w.log.lines().end(),
                            [](const std::string& line) { return line.starts_with("Savegame 2 is read as unreadable: "); }),
              1);

    // Stage 505 has just saved the slot over the forged record, so the record is written again
    // before the continue is tried.
    ASSERT_TRUE(gameSaveStore().save(slotKey(2, "/SaveGame"), record));
    Settings& settings = *settingsIn(w);
    settings.actStage = 9;
    EXPECT_EQ(sceneToContinue(settings), "Level_1");
    EXPECT_EQ(settings.actStage, 0) << "a new game";
  }
}

// Holds the accepted side of the stage limits: 22 and 104 pass here, while 23 and 105 are refused
// above. GltfRoom shows that a playable scene needs no Level_ name.
TEST_F(SaveSlotsTest, EveryStageOfTheStoryAndEveryLevelIsRestorable) {
  TestWorld w;
  for (const char* scene : {"Level_1", "Level_6", "GltfRoom"}) {
    for (int stage : {1, 11, 21, 22, 101, 104}) {
      ASSERT_TRUE(gameSaveStore().save(slotKey(1, "/SaveGame"), SaveTypeGame{"1.1.2020", "01:00", scene, stage}));
      const auto game = slotGame(1);
      ASSERT_TRUE(game) << scene << " " << stage;
      EXPECT_EQ(game->_Stage, stage);
    }
  }
}

// Sandbox and GltfRoom exist, yet the same names with a folder or an extension are refused, so a
// scene name taken from a save record cannot serve as a file path.
TEST(SceneExists, OnlyPlainNamesOfContentScenes) {
  TestWorld w;
  for (const char* name : {"Sandbox", "GltfRoom"}) EXPECT_TRUE(sceneExists(name)) << name;
  for (const char* name :
       {"", "NoSuchLevel", "../scenes/Sandbox", "scenes/Sandbox", "Sandbox.json", "GltfRoom.gltf", "GltfRoom.bin", "/etc/passwd"})
    EXPECT_FALSE(sceneExists(name)) << name;
}

}  // namespace
}  // namespace gloam::test
