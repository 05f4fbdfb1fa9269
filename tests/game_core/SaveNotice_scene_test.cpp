// A save that fails tells the player on the screen, once for each cause, and play goes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/GameSaveStore.h"
#include "game/core/SaveNotice.h"
#include "game/core/SaveTypeSettings.h"
#include "game_core/core_scenes.h"
#include "runtime/ui/text.h"
#include "support/failing_writes.h"

namespace gloam::test {
namespace {

TEST(SaveNotice, AFailedSaveIsToldOncePerCauseForAFewSecondsAndPlayGoesOn) {
  TestWorld w;
  useScenes(w, {{"MainMenu", sceneOf({settingsObject()})}, {"Level_1", sceneOf({})}}, "MainMenu");
  auto failing = std::make_unique<FailingWrites>();
  w->pause(true);  // the settings save as the game goes to the background
  w->pause(false);
  w.frames(1);
  std::vector<SaveNotice*> notices = w->findComponents<SaveNotice>();
  ASSERT_EQ(notices.size(), 1u);
  const std::string text = notices.front()->_Text->text;
  EXPECT_NE(text.find("Progress could not be saved"), std::string::npos) << text;
  EXPECT_NE(text.find(FailingWrites::fault()), std::string::npos) << "the cause is named: " << text;

  w->pause(true);
  w->pause(false);
  EXPECT_FALSE(gameSaveStore().save("Savegame_1/SaveGame", SaveTypeSettings{}));
  failing.reset();
  w->loadScene("Level_1");
  w.frames(2);
  EXPECT_EQ(w->findComponents<SaveNotice>().size(), 1u) << "the same cause is told once; the notice outlives a scene load";
  EXPECT_FALSE(w->app().quitRequested);

  w.frames(6, 1.0f);  // real seconds: a game paused by a menu still clears it
  EXPECT_TRUE(w->findComponents<SaveNotice>().empty());
  w->pause(true);
  w.frames(1);
  EXPECT_TRUE(w->findComponents<SaveNotice>().empty()) << "told once for the whole run";
}

}  // namespace
}  // namespace gloam::test
