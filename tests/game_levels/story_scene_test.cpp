// The whole story played by the autoplay in-process, from the main menu to the end, in each control
// mode it drives: no scene on the way writes a line naming a missing collaborator or fails to load,
// at any stage (a later door's event, a scare's sound, the end menu), not only at its start.
#include <gtest/gtest.h>

#include <map>

#include "game/autoplay/Autoplay.h"
#include "game/core/Settings.h"
#include "game/story/Management.h"
#include "support/story_scenes.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct StoryMode {
  const char* name;
  bool developerControls;
};

class WholeStory : public ::testing::TestWithParam<StoryMode> {
 protected:
  void TearDown() override { Settings::_SettingsInstance = nullptr; }
};

TEST_P(WholeStory, NoSceneOnTheWayNamesAMissingCollaborator) {
  TestWorld w;
  w->loadSceneNow(w->settings().firstScene);
  // What the program's --mode developer does once the main menu has made the settings.
  if (GetParam().developerControls) w->findComponent<Settings>()->developerControls = true;
  Autoplay autoplay(w.world());
  std::map<std::string, std::vector<std::string>> faultsByPlace;
  std::size_t seen = 0;
  // The story takes about 3000 frames; the autoplay ends a run that stalls within 60 s.
  for (int frame = 0; frame < 20000 && !w->app().quitRequested; ++frame) {
    const Management* management = w->findComponent<Management>();
    const std::string where = w->sceneName() + (management ? " at stage " + std::to_string(management->Stage) : "");
    autoplay.beforeFrame();
    w.frames(1);
    for (; seen < w.log.lines().size(); ++seen)
      if (namesAMissingCollaborator(w.log.lines()[seen])) faultsByPlace[where].push_back(w.log.lines()[seen]);
  }
  EXPECT_TRUE(w->app().quitRequested) << "the story did not end";
  EXPECT_EQ(w->app().exitCode, 0) << w.log.lines().back();
  EXPECT_EQ(w->app().fatalError, "");
  for (const auto& [where, lines] : faultsByPlace)
    for (const std::string& line : lines) ADD_FAILURE() << where << ": " << line;
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeStory,
                         ::testing::Values(StoryMode{"Touchscreen", false}, StoryMode{"Developer", true}),
                         [](const ::testing::TestParamInfo<StoryMode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gloam::test
