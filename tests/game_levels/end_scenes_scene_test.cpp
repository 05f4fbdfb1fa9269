// The end scenes' archways: walking into each starts the stage of its choice.
#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Loads an end scene, sets the player down inside one archway's trigger and reads the log for the
// stage that follows. Each Choice supplies the scene, the path to the trigger and the expected
// stage number. The same test body runs once for each entry in the list at the end.
struct Choice {
  const char* scene;
  const char* arch;  // the archway's object; its trigger is the child of the choice's name
  const char* trigger;
  int stage;
};

class EndSceneChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(EndSceneChoice, WalkingIntoTheArchStartsItsStage) {
  TestWorld w;
  w->loadSceneNow(GetParam().scene);
  w.frames(2);
  const SceneObject* trigger = w->find(std::string(GetParam().arch) + "/" + GetParam().trigger);
  ASSERT_TRUE(trigger);
  const Vector3 at = trigger->position();
  // Only x and z come from the trigger; y is the player's standing height, since the trigger's
  // centre may lie at another height.
  w->findComponent<Player>()->SetNewPosition({at.x, 0.98f, at.z}, true);
  w.frames(10);
  const std::string line = "Go To Stage " + std::to_string(GetParam().stage);
  EXPECT_TRUE(w.log.contains(line)) << line;
  // Also rules out the other archways' stages, which would appear if neighbouring triggers
  // overlapped.
  for (int other : {101, 102, 103, 104}) {
    if (other != GetParam().stage) {
      EXPECT_FALSE(w.log.contains("Go To Stage " + std::to_string(other))) << "also " << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arches, EndSceneChoice,
    ::testing::Values(Choice{"Level_End_Death", "ContinueArch", "Continue", 101},
                      Choice{"Level_End_Death", "ToMainMenuArch", "ToMainMenu", 102},
                      Choice{"Level_End_Death", "ToHeadsetMenuArch", "ToHeadsetMenu", 103},
                      Choice{"Level_End_FullGame", "ContinueArch", "Continue", 101},
                      Choice{"Level_End_FullGame", "ToMainMenuArch", "ToMainMenu", 102},
                      Choice{"Level_End_FullGame", "ToHeadsetMenuArch", "ToHeadsetMenu", 103},
                      Choice{"Level_End_FullGame", "WalkInTheWoodArch", "WalkInTheWood", 104}),
    [](const ::testing::TestParamInfo<Choice>& info) {
      // The scene is part of the name because both scenes have triggers such as Continue, and test
      // names must be unique within the suite.
      return caseName(std::string(info.param.scene) + " " + info.param.trigger);
    });

}  // namespace
}  // namespace gloam::test
