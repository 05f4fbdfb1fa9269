// The reduce-flashing choice is stored with the settings record; records from before it existed
// still load, with the choice off.
#include <gtest/gtest.h>

#include "game/core/GameSaveStore.h"
#include "game/core/SaveTypeSettings.h"
#include "game/core/Settings.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// The settings record as builds before the reduce-flashing choice wrote it.
struct OlderSettingsRecord {
  int _Difficulty = 2;
  int _Graphics = 2;
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
  }
};

Settings& loadSettings(TestWorld& w) {
  w.load({{"objects", {{{"name", "Settings"}, {"tag", "Settings"}, {"components", {{{"type", "Settings"}}}}}}}});
  return *w->findComponent<Settings>();
}

TEST(ReduceFlashingSetting, IsOffWithoutASettingsObjectAndFollowsTheSurvivingOne) {
  TestWorld w;
  EXPECT_FALSE(Settings::ReduceFlashing());
  Settings& s = loadSettings(w);
  EXPECT_FALSE(s.reduceFlashing);
  s.reduceFlashing = true;
  EXPECT_TRUE(Settings::ReduceFlashing());
}

TEST(ReduceFlashingSetting, IsStoredWithTheLevelsAndReadBack) {
  TestWorld w;
  Settings& s = loadSettings(w);
  s.reduceFlashing = true;
  s.difficulty = 3;
  s.SaveSettings();
  const auto stored = gameSaveStore().load<SaveTypeSettings>("Settings");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->_ReduceFlashing);
  s.reduceFlashing = false;
  s.LoadSettings();
  EXPECT_TRUE(s.reduceFlashing);
  EXPECT_EQ(s.difficulty, 3);
}

TEST(ReduceFlashingSetting, AnOlderRecordWithoutItLoadsWithItOff) {
  TestWorld w;
  Settings& s = loadSettings(w);
  ASSERT_TRUE(gameSaveStore().save("Settings", OlderSettingsRecord{1, 3}));
  s.reduceFlashing = true;
  s.LoadSettings();
  EXPECT_FALSE(s.reduceFlashing);
  EXPECT_EQ(s.difficulty, 1);
  EXPECT_EQ(s.graphics, 3);
}

}  // namespace
}  // namespace gloam::test
