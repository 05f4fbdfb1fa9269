// Every scene of the story loads and plays its first 300 frames headless (five seconds, past the
// eyes opening and the first stage's start) without a content error and without a line that names
// a missing collaborator, started alone (developer mode) and after a main menu (its settings object
// in place: the touchscreen mode); the hub starts as cleanly at each of its six visits, reached
// after the main menu as the stage before it hands on, and alone through the game manager's stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "game/core/Settings.h"
#include "game/story/Management.h"
#include "runtime/core/content_error.h"
#include "support/case_name.h"
#include "support/story_scenes.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

constexpr int kFrames = 300;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

struct Mode {
  const char* name;
  bool afterMainMenu;
};

const Mode kModes[] = {{"alone", false}, {"after the main menu", true}};

// The settings object a main menu leaves behind (the touchscreen mode, the first slot), holding
// the stage that loaded the next scene when there is one: the game manager continues after it.
void addMenuSettings(TestWorld& w, int stageBefore) {
  auto o = std::make_unique<SceneObject>("Settings");
  o->setTag("Settings");
  o->addComponent<Settings>()->actStage = stageBefore;
  w->addTree(std::move(o));
}

// Loads the scene and, when given, starts it at that stage: after the main menu by the
// continuation rule, alone through the game manager's own stage, set before the first frame.
// Empty when the scene ran its frames cleanly; else what went wrong.
std::string runScene(TestWorld& w, const Mode& mode, const std::string& scene, int stage = 0) {
  if (mode.afterMainMenu) addMenuSettings(w, stage > 1 ? stage - 1 : -1);
  try {
    w->loadSceneNow(scene);
  } catch (const ContentError& e) {
    return std::string("content error: ") + e.what();
  }
  if (stage > 0 && !mode.afterMainMenu) {
    Management* management = w->findComponent<Management>();
    if (!management) return "no game manager in " + scene;
    management->Stage = stage;
  }
  w.frames(kFrames);
  if (!w->app().fatalError.empty()) return "content error during play: " + w->app().fatalError;
  const std::vector<std::string> faults = missingCollaboratorLines(w.log.lines());
  return faults.empty() ? "" : "missing collaborators:" + joined(faults);
}

// The settings object outlives its world; the next test's world starts without one.
template <class Param>
class WithoutLeftSettings : public ::testing::TestWithParam<Param> {
 protected:
  void TearDown() override { Settings::_SettingsInstance = nullptr; }
};

using SceneStart = WithoutLeftSettings<std::tuple<StoryScene, Mode>>;

TEST_P(SceneStart, RunsItsFirstFramesWithoutAContentErrorOrAMissingCollaborator) {
  const auto& [scene, mode] = GetParam();
  TestWorld w;
  EXPECT_EQ(runScene(w, mode, scene.name), "") << "log:" << joined(w.log.lines());
}

INSTANTIATE_TEST_SUITE_P(Story, SceneStart, ::testing::Combine(::testing::ValuesIn(storyScenes()), ::testing::ValuesIn(kModes)),
                         [](const ::testing::TestParamInfo<SceneStart::ParamType>& info) {
                           return caseName(std::string(std::get<0>(info.param).name) + " " + std::get<1>(info.param).name);
                         });

using HubVisit = WithoutLeftSettings<std::tuple<int, Mode>>;

TEST_P(HubVisit, StartsWithoutAMissingCollaborator) {
  const auto& [stage, mode] = GetParam();
  TestWorld w;
  EXPECT_EQ(runScene(w, mode, "Level_1", stage), "") << "log:" << joined(w.log.lines());
  EXPECT_TRUE(w.log.contains("Go To Stage " + std::to_string(stage))) << "log:" << joined(w.log.lines());
}

INSTANTIATE_TEST_SUITE_P(Level1, HubVisit, ::testing::Combine(::testing::ValuesIn(hubVisitStages()), ::testing::ValuesIn(kModes)),
                         [](const ::testing::TestParamInfo<HubVisit::ParamType>& info) {
                           return caseName("stage " + std::to_string(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
                         });

// The check sees what an incomplete level writes: a game manager with no player, no sound object
// for the first stage's music, and an interactable outside any "Objects" container.
TEST(MissingCollaboratorCheck, CatchesTheLinesOfAnIncompleteLevel) {
  TestWorld w;
  w.load(nlohmann::json::parse(R"({"objects": [
    {"name": "Management", "tag": "Management",
     "components": [{"type": "Management", "fields": {"Stage": 1}}, {"type": "Stages"}]},
    {"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "Interactable"}]}]})"));
  w.frames(kFrames);
  const std::vector<std::string> faults = missingCollaboratorLines(w.log.lines());
  for (const char* line : {"No Player on an object tagged Playr in Test", "Objects Missing!", "No sound object named Music1"})
    EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << line << "; log:" << joined(w.log.lines());
  EXPECT_FALSE(namesAMissingCollaborator("Go To Stage 1"));
  EXPECT_FALSE(namesAMissingCollaborator("DevMode"));
}

}  // namespace
}  // namespace gloam::test
